/*
 * Translates a physical key into the game keys it presses, from a table stored the other way
 * round: each game key holds its physical keys. Both sides are lowered before they are stored or
 * compared. Settings go over the defaults and replace whole entries.
 */
#include "platform/input/KeyMap.h"

#include <algorithm>

#include "platform/core/Settings.h"
#include "platform/input/KeyBindings.h"

namespace apex {
namespace {

// Expects an id already lowered by keyId.
bool isMouseButton(const std::string_view id) { return id.starts_with("mouse"); }

}  // namespace

KeyMap KeyMap::defaults() {
    KeyMap m;
    m.map("A", {"J", "Mouse0", "Pad X", "Pad RT"});
    m.map("R", {"R", "Pad LS"});
    m.map("P", {"P", "Pad RS"});
    m.map("M", {"M", "Pad Up"});
    m.map("1", {"1", "Pad LB"});
    m.map("2", {"2", "Pad RB"});
    m.map("3", {"3", "Pad Y"});
    m.map("Escape", {"Escape", "Pad Back", "Pad Start"});
    return m;
}

void KeyMap::map(const std::string_view gameKey, std::vector<std::string> physicalKeys) {
    for (auto& k : physicalKeys) k = keyId(k);
    keys_[keyId(gameKey)] = std::move(physicalKeys);
}

void KeyMap::applySettings() {
    static constexpr std::string_view kKey = "input.key.";
    for (const auto& [key, value] : Settings::all()) {
        const auto* text = std::get_if<std::string>(&value);
        const std::string_view k = key;
        // The size test refuses a setting that has the prefix but no key name after it.
        if (text && k.starts_with(kKey) && k.size() > kKey.size()) map(k.substr(kKey.size()), splitKeyList(*text));
    }
}

bool KeyMap::claims(const std::string_view gameKey) const { return keys_.find(keyId(gameKey)) != keys_.end(); }

// Searches each entry, then adds the key's own name if no entry claims it. With the defaults "J"
// gives {"a", "j"}, "A" gives nothing, and "Mouse0" gives {"a", "mouse0"} when locked but just
// {"mouse0"} when unlocked.
std::vector<std::string> KeyMap::gameKeysOf(const std::string_view physicalKey, const bool pointerLocked) const {
    const std::string id = keyId(physicalKey);
    std::vector<std::string> out;
    if (!isMouseButton(id) || pointerLocked)
        for (const auto& [game, physical] : keys_)
            if (std::find(physical.begin(), physical.end(), id) != physical.end()) out.push_back(game);
    if (!claims(id) && std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    return out;
}

const std::vector<std::string>* KeyMap::physicalKeys(const std::string_view gameKey) const {
    const auto it = keys_.find(keyId(gameKey));
    return it == keys_.end() ? nullptr : &it->second;
}

}  // namespace apex
