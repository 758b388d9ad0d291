/*
 * Keeps two tables, button name to key list and axis name to a negative and a positive list. Names
 * and keys are lowered on the way in and names again on lookup, so both sides must go through
 * keyId. Defaults are bound first and settings applied after them, because a later binding
 * replaces the earlier list instead of adding to it.
 */
#include "platform/input/KeyBindings.h"

#include <cctype>

#include "platform/core/Settings.h"

namespace apex {

// Trims spaces around each piece but keeps inner ones, and drops empty pieces: " Left Ctrl, ,J"
// gives {"Left Ctrl", "J"}.
std::vector<std::string> splitKeyList(const std::string_view text) {
    std::vector<std::string> out;
    std::string cur;
    auto flush = [&] {
        const auto a = cur.find_first_not_of(' ');
        const auto b = cur.find_last_not_of(' ');
        if (a != std::string::npos) out.push_back(cur.substr(a, b - a + 1));
        cur.clear();
    };
    for (const char c : text) {
        if (c == ',') flush();
        else cur += c;
    }
    // The last key has no comma after it, so it is stored here.
    flush();
    return out;
}

namespace {

std::vector<std::string> ids(std::vector<std::string> keys) {
    for (auto& k : keys) k = keyId(k);
    return keys;
}

}  // namespace

std::string keyId(const std::string_view name) {
    std::string out(name);
    // tolower is undefined for negative values, which a plain char can hold, hence the unsigned
    // step.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

KeyBindings KeyBindings::defaults() {
    KeyBindings b;
    b.bindButton("Fire2", {"Fire2", "Mouse1", "Left Ctrl", "Pad B", "Pad LT"});
    b.bindButton("Jump", {"Jump", "Space", "Pad A"});
    b.bindAxis("Horizontal", {{"A", "Left"}, {"D", "Right"}});
    b.bindAxis("Vertical", {{"S", "Down"}, {"W", "Up"}});
    b.bindAxis("Jump", {{}, {"Jump", "Space", "Pad A"}});
    return b;
}

void KeyBindings::bindButton(const std::string_view button, std::vector<std::string> keys) {
    buttons_[keyId(button)] = ids(std::move(keys));
}

void KeyBindings::bindAxis(const std::string_view axis, AxisKeys keys) {
    axes_[keyId(axis)] = {ids(std::move(keys.negative)), ids(std::move(keys.positive))};
}

void KeyBindings::applySettings() {
    static constexpr std::string_view kButton = "input.button.";
    static constexpr std::string_view kAxis = "input.axis.";
    for (const auto& [key, value] : Settings::all()) {
        const auto* text = std::get_if<std::string>(&value);
        if (!text) continue;
        const std::string_view k = key;
        if (k.starts_with(kButton)) {
            bindButton(k.substr(kButton.size()), splitKeyList(*text));
        } else if (k.starts_with(kAxis)) {
            // The side follows the last dot, so an axis name may contain dots: "Look.X.negative"
            // splits into "Look.X" and "negative". The side not named keeps its present keys.
            const std::string_view rest = k.substr(kAxis.size());
            const auto dot = rest.rfind('.');
            if (dot == std::string_view::npos) continue;
            const std::string_view side = rest.substr(dot + 1);
            AxisKeys& axis = axes_[keyId(rest.substr(0, dot))];
            if (side == "negative") axis.negative = ids(splitKeyList(*text));
            else if (side == "positive") axis.positive = ids(splitKeyList(*text));
        }
    }
}

// An empty list means bound without keys, unlike nullptr. The list stays owned by this object and
// changes when the name is bound again.
const std::vector<std::string>* KeyBindings::buttonKeys(const std::string_view button) const {
    const auto it = buttons_.find(keyId(button));
    return it == buttons_.end() ? nullptr : &it->second;
}

const AxisKeys* KeyBindings::axisKeys(const std::string_view axis) const {
    const auto it = axes_.find(keyId(axis));
    return it == axes_.end() ? nullptr : &it->second;
}

}  // namespace apex
