/*
 * Keeps one map from key to typed value and converts on reading, so a caller asks for the type it
 * needs whatever type was stored. A getter looks the key up, tries the best-fitting stored type
 * first and then the conversions it accepts, and returns the caller's fallback when the key is
 * missing or its type has no conversion.
 */
#include "platform/core/Settings.h"

namespace apex {
namespace {
std::map<std::string, Settings::Value, std::less<>>& table() {
    // Built on the first call, so other static objects may use it during their own start-up. The
    // transparent std::less<> lets find() take a string_view without building a std::string.
    static std::map<std::string, Settings::Value, std::less<>> t;
    return t;
}
}  // namespace

void Settings::set(std::string key, Value value) { table()[std::move(key)] = std::move(value); }

bool Settings::has(const std::string_view key) { return table().find(key) != table().end(); }

bool Settings::getBool(const std::string_view key, const bool fallback) {
    const auto it = table().find(key);
    if (it == table().end()) return fallback;
    if (const bool* b = std::get_if<bool>(&it->second)) return *b;
    if (const long long* i = std::get_if<long long>(&it->second)) return *i != 0;
    // Case-sensitive: any other text, such as "True", reads as false and not as the fallback.
    if (const std::string* s = std::get_if<std::string>(&it->second))
        return *s == "true" || *s == "on" || *s == "1" || *s == "yes";
    return fallback;
}

long long Settings::getInt(const std::string_view key, const long long fallback) {
    const auto it = table().find(key);
    if (it == table().end()) return fallback;
    if (const long long* i = std::get_if<long long>(&it->second)) return *i;
    // Truncates toward zero, so 2.9 reads 2 and -2.9 reads -2. Stored text is not parsed and gives
    // the fallback.
    if (const double* d = std::get_if<double>(&it->second)) return static_cast<long long>(*d);
    if (const bool* b = std::get_if<bool>(&it->second)) return *b ? 1 : 0;
    return fallback;
}

double Settings::getFloat(const std::string_view key, const double fallback) {
    const auto it = table().find(key);
    if (it == table().end()) return fallback;
    if (const double* d = std::get_if<double>(&it->second)) return *d;
    if (const long long* i = std::get_if<long long>(&it->second)) return static_cast<double>(*i);
    return fallback;
}

std::string Settings::getString(const std::string_view key, const std::string_view fallback) {
    const auto it = table().find(key);
    if (it == table().end()) return std::string(fallback);
    if (const std::string* s = std::get_if<std::string>(&it->second)) return *s;
    if (const long long* i = std::get_if<long long>(&it->second)) return std::to_string(*i);
    // Always six decimals: 0.5 becomes "0.500000".
    if (const double* d = std::get_if<double>(&it->second)) return std::to_string(*d);
    if (const bool* b = std::get_if<bool>(&it->second)) return *b ? "true" : "false";
    return std::string(fallback);
}

const std::map<std::string, Settings::Value, std::less<>>& Settings::all() { return table(); }

void Settings::clear() { table().clear(); }

}  // namespace apex
