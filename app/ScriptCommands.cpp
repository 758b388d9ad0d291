/*
 * Builds the one table of script commands, finds the command a line calls and gives the command
 * groups their shared word checks. The table is filled on first use, one group after another, and
 * is const from then on. number() and whole() return the reason a word is refused, or nullopt when
 * it fits. toNumber() and toWhole() then convert a word that has already passed.
 */
#include "ScriptCommands.h"

#include <cstdio>

#include "Numbers.h"

namespace apex::app {

const ScriptCommands& ScriptCommands::standard() {
    static const ScriptCommands table = [] {
        ScriptCommands t;
        addInputCommands(t);
        addTimeCommands(t);
        addExpectCommands(t);
        addWorldCommands(t);
        addFieldCommands(t);
        return t;
    }();
    return table;
}

void ScriptCommands::add(ScriptCommand command) { commands_.push_back(std::move(command)); }

// argsFrom is written only on a match, so it means nothing after nullptr. The words "wait game 2"
// give 2; "wait 2" finds no command called "wait 2", falls back to "wait" and gives 1.
const ScriptCommand* ScriptCommands::find(const std::vector<std::string>& words, std::size_t& argsFrom) const {
    if (words.empty()) return nullptr;
    // A two-word name ("wait game") wins over its first word ("wait").
    if (words.size() > 1)
        for (const auto& c : commands_)
            if (c.name == words[0] + " " + words[1]) {
                argsFrom = 2;
                return &c;
            }
    for (const auto& c : commands_)
        if (c.name == words[0]) {
            argsFrom = 1;
            return &c;
        }
    return nullptr;
}

namespace script {
namespace {

std::string shown(const double x) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", x);
    return buf;
}

}  // namespace

std::optional<std::string> number(const std::string_view word, const std::string_view what, const double min,
                                  const double max) {
    const auto x = readFinite(word);
    if (x && *x >= min && *x <= max) return std::nullopt;
    return std::string(what) + " takes a number from " + shown(min) + " to " + shown(max) + ", not '" +
           std::string(word) + "'";
}

std::optional<std::string> whole(const std::string_view word, const std::string_view what, const long long min,
                                 const long long max) {
    const auto n = readWhole(word);
    if (n && *n >= min && *n <= max) return std::nullopt;
    return std::string(what) + " takes a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
           ", not '" + std::string(word) + "'";
}

// An unreadable word becomes 0 here without any error, so the check has to come first.
double toNumber(const std::string_view word) { return readFinite(word).value_or(0.0); }
long long toWhole(const std::string_view word) { return readWhole(word).value_or(0); }

}  // namespace script
}  // namespace apex::app
