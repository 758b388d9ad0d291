#pragma once
// Fills apex::Settings: built-in defaults, then settings.toml, then the command line.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace apex::app {

// A window shows adverts long enough for a person to read them; headless runs keep them short.
void applyDefaultSettings(const std::filesystem::path& contentDir, bool windowed = false);
// Reads settings.toml when it exists. A malformed line, an unknown setting or a value out
// of range is reported with its line number and skipped; every other line still counts.
// Returns the messages it logged.
std::vector<std::string> loadSettingsFile(const std::filesystem::path& file);
// The same for text in memory; `name` is what the messages call it.
std::vector<std::string> readSettingsText(std::string_view text, const std::string& name);
// "--set key=value": the value must suit the setting. Returns the errors, one per bad
// override (which then changes nothing).
std::vector<std::string> applyOverrides(const std::vector<std::pair<std::string, std::string>>& overrides);

}  // namespace apex::app
