#pragma once
// Which of the player's own keys press each of the game's keys. The game reads its keys
// by the touch-control layer's names: "A" attacks, "R" switches run and walk, "P" aims,
// "M" shows the minimap, "1" to "3" pick a skill, Escape goes back. On a desktop the
// letter A belongs with W, S and D to steering, so the attack sits under the right hand
// instead. Defaults (physical key names as the window reports them, gamepad buttons as
// "Pad A", "Pad B", "Pad X", "Pad Y", "Pad LB", "Pad RB", "Pad LT", "Pad RT", "Pad LS",
// "Pad RS", "Pad Up", "Pad Back", "Pad Start"):
//
//   A       J, Mouse0, Pad X, Pad RT   attack
//   R       R, Pad LS                  run / walk
//   P       P, Pad RS                  aim
//   M       M, Pad Up                  minimap
//   1 2 3   1 / 2 / 3, Pad LB / Pad RB / Pad Y
//   Escape  Escape, Pad Back, Pad Start
//
// A physical key that no entry here claims under its own name passes through as the game
// key of that name ("Space", "Left", "W", "Mouse1", "Backspace"), so the bindings and the
// text fields see it; the physical A is claimed (game key "A" has an entry without it),
// so it only steers. A mouse button presses a mapped game key only while the pointer is
// locked: unlocked, the pointer is clicking the menus. Scripts, tests and the on-screen
// controls press the game keys themselves and never pass through this map.
//
// Settings replace an entry: "input.key.NAME" = "Key1,Key2" (an empty text leaves that
// game key without a physical key). Names compare without regard to case.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace apex {

class KeyMap {
public:
    static KeyMap defaults();

    void map(std::string_view gameKey, std::vector<std::string> physicalKeys);
    // Overrides from the settings: "input.key.NAME" = "Key1,Key2".
    void applySettings();

    // True when the game key has an entry, so the physical key of the same name means
    // only what the entry (and the bindings) say.
    bool claims(std::string_view gameKey) const;
    // The game keys (ids, lower case) that this physical key presses now.
    std::vector<std::string> gameKeysOf(std::string_view physicalKey, bool pointerLocked) const;
    // nullptr when the game key has no entry.
    const std::vector<std::string>* physicalKeys(std::string_view gameKey) const;

private:
    std::map<std::string, std::vector<std::string>, std::less<>> keys_;
};

}  // namespace apex
