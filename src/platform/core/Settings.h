#pragma once
// The game's settings: built-in defaults, overridden by settings.toml in the data folder
// and then by the command line. Keys are dotted ("ads.config_url", "window.width").
// Game code reads them; only the app writes them, at start.

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace apex {

class Settings {
public:
    using Value = std::variant<bool, long long, double, std::string>;

    static void set(std::string key, Value value);
    static bool has(std::string_view key);
    static bool getBool(std::string_view key, bool fallback = false);
    static long long getInt(std::string_view key, long long fallback = 0);
    static double getFloat(std::string_view key, double fallback = 0.0);
    static std::string getString(std::string_view key, std::string_view fallback = {});
    static const std::map<std::string, Value, std::less<>>& all();
    static void clear();
};

}  // namespace apex
