/*
 * Checks the key, button and axis names of a script against what the game can respond to. Bindings
 * are rebuilt from the defaults plus the current settings on each call, so no state is kept and a
 * changed binding counts at once. Fixed names are tried first, and the bindings are built only
 * when those do not settle the question.
 */
#include "InputNames.h"

#include <algorithm>
#include <vector>

#include "platform/input/KeyBindings.h"
#include "platform/input/KeyMap.h"

namespace apex::app {
namespace {

// Keys the window reports by these names (besides letters and digits).
constexpr std::string_view kDeviceKeys[] = {
    "Escape", "Space", "Return", "Enter", "Keypad Enter", "Backspace", "Tab", "Delete", "Insert", "Home", "End",
    "PageUp", "PageDown", "Left", "Right", "Up", "Down", "Left Ctrl", "Right Ctrl", "Left Shift", "Right Shift",
    "Left Alt", "Right Alt", "Mouse0", "Mouse1", "Mouse2", "Mouse3", "Mouse4", "F1", "F2", "F3", "F4", "F5", "F6",
    "F7", "F8", "F9", "F10", "F11", "F12", "Pad A", "Pad B", "Pad X", "Pad Y", "Pad LB", "Pad RB", "Pad LT", "Pad RT",
    "Pad LS", "Pad RS", "Pad Up", "Pad Down", "Pad Left", "Pad Right", "Pad Back", "Pad Start",
};

// Pointer motion is not clamped like the key axes: a flick is many units.
constexpr double kPointerAxisLimit = 1000.0;

}  // namespace

std::optional<std::string> checkKeyName(const std::string_view name) {
    const std::string id = keyId(name);
    // The cast is needed because isalnum is undefined for negative values, which a non-ASCII byte
    // can be as a plain char.
    if (id.size() == 1 && std::isalnum(static_cast<unsigned char>(id[0]))) return std::nullopt;
    for (const auto k : kDeviceKeys)
        if (keyId(k) == id) return std::nullopt;
    KeyMap map = KeyMap::defaults();
    map.applySettings();
    if (map.claims(name)) return std::nullopt;
    KeyBindings bindings = KeyBindings::defaults();
    bindings.applySettings();
    if (bindings.buttonKeys(name)) return std::nullopt;
    return "there is no key or button '" + std::string(name) +
           "' (the game's keys are Escape, A, R, P, M, 1, 2, 3; buttons Fire2 and Jump; or a key like Space or Left)";
}

std::optional<std::string> checkAxisName(const std::string_view name, double& limit) {
    // Set before the name is checked, so it is 1.0 even on refusal. A value of 250 is within the
    // limit for Mouse X but not for Horizontal.
    limit = 1.0;
    const std::string id = keyId(name);
    if (id == "mouse x" || id == "mouse y") {
        limit = kPointerAxisLimit;
        return std::nullopt;
    }
    KeyBindings bindings = KeyBindings::defaults();
    bindings.applySettings();
    if (bindings.axisKeys(name)) return std::nullopt;
    return "there is no axis '" + std::string(name) + "' (the axes are Horizontal, Vertical, Jump, Mouse X and Mouse Y)";
}

}  // namespace apex::app
