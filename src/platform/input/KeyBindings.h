#pragma once
// Which keys make up a named button ("Fire2", "Jump") or axis ("Horizontal").
// Data, with defaults built in, so the window build and the settings can remap them.
// Key names compare without regard to case. A name that is also one of the game's mapped
// keys (KeyMap: "A", "R", "1"...) means the physical key of that name here, so the letter
// A can steer while the game's "A" (from J, the mouse, a script) attacks; any other name
// is read as the key the game sees ("Left", "Space", "Fire2" from the on-screen button).

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace apex {

struct AxisKeys {
    std::vector<std::string> negative;
    std::vector<std::string> positive;
};

class KeyBindings {
public:
    // "Fire2": the on-screen skill button, the right mouse button, Left Ctrl, the
    // gamepad's B and left trigger; "Jump": its on-screen button, Space, the gamepad's A;
    // "Horizontal": A/D and Left/Right; "Vertical": S/W and Down/Up (the left stick feeds
    // both as values); the "Jump" axis follows the Jump button's keys.
    static KeyBindings defaults();

    void bindButton(std::string_view button, std::vector<std::string> keys);
    void bindAxis(std::string_view axis, AxisKeys keys);
    // Overrides from the settings: "input.button.NAME" = "Key1,Key2" and
    // "input.axis.NAME.negative" / "input.axis.NAME.positive" = "Key1,Key2".
    void applySettings();

    // nullptr when the name is not bound.
    const std::vector<std::string>* buttonKeys(std::string_view button) const;
    const AxisKeys* axisKeys(std::string_view axis) const;

private:
    std::map<std::string, std::vector<std::string>, std::less<>> buttons_;
    std::map<std::string, AxisKeys, std::less<>> axes_;
};

// "Escape" and "escape" are one key.
std::string keyId(std::string_view name);
// "J, Mouse0" -> {"J", "Mouse0"}: the key lists of the settings.
std::vector<std::string> splitKeyList(std::string_view text);

}  // namespace apex
