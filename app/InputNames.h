#pragma once
// The names a script may press and move: the game's keys, the named buttons and axes of
// the key bindings (with the settings' changes), and the keys a keyboard, mouse or
// gamepad reports. A typo ("key press Fire3") is caught when the script is read.

#include <optional>
#include <string>
#include <string_view>

namespace apex::app {

// nullopt when the name is a key or a button; otherwise why not.
std::optional<std::string> checkKeyName(std::string_view name);
// nullopt when the name is an axis; `limit` is how far its value may go.
std::optional<std::string> checkAxisName(std::string_view name, double& limit);

}  // namespace apex::app
