#pragma once
// The settings the game knows, with the kind and range of each, so a typo or a value out
// of range is caught where it was written instead of misbehaving later. A setting read
// anywhere in the game gets a line in the table in SettingRules.cpp.

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Settings.h"

namespace apex::app {

// Whether the key is a setting the game reads.
bool knownSetting(std::string_view key);
// Whether any known setting lives under this first part of a key ("window", "ads").
bool knownSection(std::string_view section);

// Checks a value for a known setting and brings it to the setting's kind (a whole 2.0
// for an integer setting, 1 for a real one). nullopt when it is fine; otherwise why not.
std::optional<std::string> checkSetting(std::string_view key, Settings::Value& value);
// Reads a value typed on the command line for a known setting.
std::optional<std::string> readSetting(std::string_view key, std::string_view text, Settings::Value& value);

}  // namespace apex::app
