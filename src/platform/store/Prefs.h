#pragma once
// The preferences: everything the game remembers between launches, as text keys holding a
// 32-bit integer, a float or a text. Each component reads its keys when it starts and writes a
// key the moment the value changes; the write is on disk when the call returns.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace apex {

using PrefValue = std::variant<std::int32_t, float, std::string>;

struct PrefEntry {
    std::string key;
    PrefValue value;

    bool operator==(const PrefEntry&) const = default;
};

class Prefs {
public:
    // Keys are case-sensitive. A key never written, or holding another type, reads as the fallback.
    static std::int32_t getInt(std::string_view key, std::int32_t fallback = 0);
    static float getFloat(std::string_view key, float fallback = 0.f);
    static std::string getString(std::string_view key, std::string_view fallback = "");

    // False when the save could not be written (the reason is logged); the run still sees the
    // new value, only the next launch would not.
    static bool setInt(std::string_view key, std::int32_t value);
    static bool setFloat(std::string_view key, float value);
    static bool setString(std::string_view key, std::string_view value);

    // Every key with its typed value, sorted by key, for the run report.
    static std::vector<PrefEntry> entries();
};

}  // namespace apex
