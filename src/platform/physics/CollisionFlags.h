/*
 * Contacts of one move are combined as bits, so a single value can report several at once: Sides |
 * Below is 1 | 4 = 5.
 */
#pragma once

#include <cstdint>

namespace apex {

// Where a character controller touched something during its last move.
enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(const CollisionFlags a, const CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, const CollisionFlags b) { return a = a | b; }
// True when any bit is shared, so asking for None gives false.
constexpr bool hasFlag(const CollisionFlags flags, const CollisionFlags f) {
    return (static_cast<std::uint8_t>(flags) & static_cast<std::uint8_t>(f)) != 0;
}

}  // namespace apex
