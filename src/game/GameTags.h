#pragma once
// The tags the game's rules test, spelled once.

namespace apex::game::tags {

inline constexpr const char* Player = "Player";      // the player's animal while enemies may pursue it
inline constexpr const char* Untagged = "Untagged";  // the player while hidden from enemies
inline constexpr const char* Enemy = "Enemy";
inline constexpr const char* Ally = "Ally";
inline constexpr const char* DeathBody = "DeathBody";  // a carcass that can be eaten

}  // namespace apex::game::tags
