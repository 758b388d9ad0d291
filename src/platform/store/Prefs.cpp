/*
 * Typed reads and writes of preferences on top of whichever save store is current at the moment of
 * the call. Nothing is cached here: a read looks the key up in the store's memory, and a write
 * hands the store a variant whose held type decides how the key reads later.
 */
#include "platform/store/Prefs.h"

#include "platform/store/SaveStore.h"

namespace apex {
namespace {

// Null both for an absent key and for one of another type. No conversion is made: after
// setInt("volume", 5), getFloat("volume", 1) gives 1, not 5.
template <typename T>
const T* findTyped(const std::string_view key) {
    const PrefValue* value = SaveStore::current().findPref(key);
    return value ? std::get_if<T>(value) : nullptr;
}

}  // namespace

std::int32_t Prefs::getInt(const std::string_view key, const std::int32_t fallback) {
    const auto* value = findTyped<std::int32_t>(key);
    return value ? *value : fallback;
}

float Prefs::getFloat(const std::string_view key, const float fallback) {
    const auto* value = findTyped<float>(key);
    return value ? *value : fallback;
}

std::string Prefs::getString(const std::string_view key, const std::string_view fallback) {
    const auto* value = findTyped<std::string>(key);
    return value ? *value : std::string(fallback);
}

bool Prefs::setInt(const std::string_view key, const std::int32_t value) {
    return SaveStore::current().writePref(key, PrefValue(value));
}

bool Prefs::setFloat(const std::string_view key, const float value) {
    return SaveStore::current().writePref(key, PrefValue(value));
}

bool Prefs::setString(const std::string_view key, const std::string_view value) {
    return SaveStore::current().writePref(key, PrefValue(std::string(value)));
}

std::vector<PrefEntry> Prefs::entries() { return SaveStore::current().prefEntries(); }

}  // namespace apex
