#pragma once
// Fills apex::Settings: built-in defaults, then settings.toml, then the command line.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace apex::app {

// A window shows adverts long enough for a person to read them; headless runs keep them short.
void applyDefaultSettings(const std::filesystem::path& contentDir, bool windowed = false);
// Reads settings.toml when it exists. A malformed line is reported with its number and
// skipped; every other line still counts. Returns the messages it logged.
std::vector<std::string> loadSettingsFile(const std::filesystem::path& file);
// "--set key=value": the value's type follows the default of that key when there is one.
std::vector<std::string> applyOverrides(const std::vector<std::pair<std::string, std::string>>& overrides);

}  // namespace apex::app
