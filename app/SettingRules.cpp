/*
 * Holds one table of setting keys with their kinds, ranges and allowed texts, and judges values
 * against it. ruleFor finds the first row that matches a key, and checkSetting tests a value
 * against that row and converts numbers in place to the row's kind. readSetting turns typed text
 * into a value and then passes it through checkSetting, so both routes keep the same limits. A
 * returned text is the reason for a refusal. The table is constant, so pointers to its rows stay
 * valid.
 */
#include "SettingRules.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "Numbers.h"

namespace apex::app {
namespace {

enum class Kind { Bool, Int, Real, Text };

// min and max are inclusive and count only for Int and Real; a Text row with choices writes 0, 0
// just to reach the last field.
struct Rule {
    std::string_view key;  // a trailing '*' stands for any one name ("input.key.*")
    Kind kind;
    double min = 0, max = 0;
    std::vector<std::string_view> choices = {};  // for texts: the only values allowed, when given
};

constexpr double kIntMax = std::numeric_limits<std::int32_t>::max();
// 2^53 is 9007199254740992, just above this, so numberIn turns every whole number in range into a
// double without loss, and one rounded from outside the range still falls outside.
constexpr double kHuge = 9.0e15;  // whole numbers a double holds exactly

const std::vector<Rule>& rules() {
    static const std::vector<Rule> table = {
        {"store.starting_coins", Kind::Int, 0, kIntMax},
        {"links.store_page", Kind::Text},
        {"links.developer_page", Kind::Text},
        {"links.privacy_page", Kind::Text},
        {"ads.config_url", Kind::Text},
        {"ads.headless_outcome", Kind::Text, 0, 0, {"watch", "skip"}},
        {"ads.next_outcome", Kind::Text, 0, 0, {"", "watch", "skip"}},
        {"ads.show_seconds", Kind::Real, 0, 600},
        {"ads.seed", Kind::Int, -kHuge, kHuge},
        {"ads.*.fill_rate", Kind::Real, 0, 1},
        {"ads.*.latency", Kind::Real, 0, 600},
        {"net.reachability", Kind::Text, 0, 0, {"auto", "on", "off"}},
        {"net.connect_timeout", Kind::Real, 0.001, 600},
        {"net.timeout", Kind::Real, 0.001, 3600},
        {"net.max_bytes", Kind::Int, 1, 1 << 30},
        {"net.max_redirects", Kind::Int, 0, 50},
        {"net.file_root", Kind::Text},
        {"net.wait_for_requests", Kind::Bool},
        {"window.width", Kind::Int, 16, 16384},
        {"window.height", Kind::Int, 16, 16384},
        {"window.fullscreen", Kind::Bool},
        {"window.vsync", Kind::Bool},
        {"window.frame_cap", Kind::Int, 0, 1000},
        {"audio.volume", Kind::Real, 0, 1},
        {"audio.enabled", Kind::Bool},
        {"render.shadows", Kind::Bool},
        {"render.shadow_distance", Kind::Real, 1, 100000},
        {"render.shadow_map_size", Kind::Int, 16, 16384},
        {"render.skinning", Kind::Text, 0, 0, {"auto", "gpu", "cpu"}},
        {"scene.animals", Kind::Int, 0, 100000},
        {"scene.shadows", Kind::Int, 0, 1},
        {"input.key.*", Kind::Text},
        {"input.button.*", Kind::Text},
        {"input.axis.*.negative", Kind::Text},
        {"input.axis.*.positive", Kind::Text},
    };
    return table;
}

// "ads.*.fill_rate" matches "ads.admob.fill_rate"; the '*' is one name without dots.
bool matches(const std::string_view pattern, const std::string_view key) {
    const auto star = pattern.find('*');
    if (star == std::string_view::npos) return pattern == key;
    const std::string_view before = pattern.substr(0, star), after = pattern.substr(star + 1);
    // The size test leaves at least one character for the star and keeps the two ends from
    // overlapping: "ads.fill_rate" has 13 characters but "ads." and ".fill_rate" need 14, so it
    // fails although both ends match through the shared dot.
    if (key.size() <= before.size() + after.size() || !key.starts_with(before) || !key.ends_with(after)) return false;
    const std::string_view name = key.substr(before.size(), key.size() - before.size() - after.size());
    return name.find('.') == std::string_view::npos;
}

const Rule* ruleFor(const std::string_view key) {
    for (const Rule& r : rules())
        if (matches(r.key, key)) return &r;
    return nullptr;
}

// Used for the ranges in messages. Whole numbers below 1e15 print without a fraction, as 600;
// others print to six places and lose their trailing zeros, so 0.001000 becomes 0.001.
std::string number(const double x) {
    if (std::floor(x) == x && std::fabs(x) < 1e15) return std::to_string(static_cast<long long>(x));
    std::string s = std::to_string(x);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    return s;
}

// A finite number held by the value, whole or not.
std::optional<double> numberIn(const Settings::Value& value) {
    double x = 0;
    if (const auto* i = std::get_if<long long>(&value)) x = static_cast<double>(*i);
    else if (const auto* d = std::get_if<double>(&value)) x = *d;
    else return std::nullopt;
    // NaN must stop here: it is neither below min nor above max, so it would pass a range test.
    if (!std::isfinite(x)) return std::nullopt;
    return x;
}

std::string range(const Rule& r) { return "from " + number(r.min) + " to " + number(r.max); }

}  // namespace

bool knownSetting(const std::string_view key) { return ruleFor(key) != nullptr; }

bool knownSection(const std::string_view section) {
    for (const Rule& r : rules())
        if (r.key.substr(0, r.key.find('.')) == section) return true;
    return false;
}

std::optional<std::string> checkSetting(const std::string_view key, Settings::Value& value) {
    const Rule* r = ruleFor(key);
    if (!r) return "there is no setting '" + std::string(key) + "'";
    switch (r->kind) {
    case Kind::Bool:
        if (!std::holds_alternative<bool>(value)) return "it takes true or false";
        return std::nullopt;
    case Kind::Int: {
        const auto x = numberIn(value);
        if (!x || std::floor(*x) != *x || *x < r->min || *x > r->max) return "it takes a whole number " + range(*r);
        // A whole 2.0 is stored as 2. The range test above has already bounded the number, so the
        // cast fits.
        if (std::holds_alternative<double>(value)) value = static_cast<long long>(*x);
        return std::nullopt;
    }
    case Kind::Real: {
        const auto x = numberIn(value);
        if (!x || *x < r->min || *x > r->max) return "it takes a number " + range(*r);
        value = *x;
        return std::nullopt;
    }
    case Kind::Text: {
        const auto* s = std::get_if<std::string>(&value);
        if (!s) return "it takes a text";
        if (r->choices.empty()) return std::nullopt;
        std::string list;
        for (const auto c : r->choices) {
            if (c == *s) return std::nullopt;
            // An empty choice is accepted above but left out of the list, where it would show as
            // nothing.
            if (!c.empty()) list += (list.empty() ? "" : ", ") + std::string(c);
        }
        return "it takes one of " + list;
    }
    }
    return std::nullopt;
}

std::optional<std::string> readSetting(const std::string_view key, const std::string_view text, Settings::Value& value) {
    const Rule* r = ruleFor(key);
    if (!r) return "there is no setting '" + std::string(key) + "'";
    switch (r->kind) {
    case Kind::Bool:
        // These spellings are for typed text and are case-sensitive; checkSetting itself takes
        // only a bool.
        if (text == "true" || text == "1" || text == "on" || text == "yes") value = true;
        else if (text == "false" || text == "0" || text == "off" || text == "no") value = false;
        else return "it takes true or false";
        break;
    case Kind::Int:
    case Kind::Real:
        // A whole number is tried first for both kinds. checkSetting then settles the type, so 1
        // becomes 1.0 for a Real and 2.0 becomes 2 for an Int.
        if (const auto whole = readWhole(text)) value = *whole;
        else if (const auto real = readFinite(text)) value = *real;
        else return "it takes a " + std::string(r->kind == Kind::Int ? "whole number " : "number ") + range(*r);
        break;
    case Kind::Text:
        value = std::string(text);
        break;
    }
    // value is already written if this refuses it, so a caller may use it only after nullopt.
    return checkSetting(key, value);
}

}  // namespace apex::app
