/*
 * Fills the shared Settings store from built-in defaults, TOML text and command-line pairs.
 * setDefault writes only where no value is held, while the file and the overrides replace what is
 * there, so the overrides must come after the file to win. Text is cut up by splitSettingsText,
 * each statement is parsed alone, and Reader flattens the resulting tables to dotted keys that
 * checkSetting judges before they are stored. Problems are gathered as messages while the rest is
 * still read.
 */
#include "SettingsFile.h"

#include <fstream>
#include <set>
#include <sstream>

#include <toml++/toml.h>

#include "SettingRules.h"
#include "SettingsText.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace apex::app {
namespace {

void setDefault(const std::string& key, Settings::Value v) {
    if (!Settings::has(key)) Settings::set(key, std::move(v));
}

struct Reader {
    std::string name;
    std::vector<std::string> messages;
    std::set<std::string, std::less<>> warnedSections;

    void say(const std::size_t line, const std::string& what) {
        messages.push_back(name + " line " + std::to_string(line) + ": " + what);
    }

    // Sections, dotted keys and inline tables all come down to one dotted key: latency = 2 under
    // [ads.x] is reached through two nested tables and stored as "ads.x.latency". line is where
    // the statement starts, also for keys deeper inside it.
    void apply(const toml::table& table, const std::string& prefix, const std::size_t line) {
        for (const auto& [k, node] : table) {
            const std::string key = prefix.empty() ? std::string(k.str()) : prefix + "." + std::string(k.str());
            if (const auto* sub = node.as_table()) {
                apply(*sub, key, line);
                continue;
            }
            if (!knownSetting(key)) {
                // An unknown key in a known section, or one with no section, is reported each
                // time. An unknown section is reported once per text, because one Reader and its
                // set serve all the statements.
                const std::string section = key.substr(0, key.find('.'));
                if (knownSection(section) || key.find('.') == std::string::npos) say(line, "there is no setting '" + key + "'; it is ignored.");
                else if (warnedSections.insert(section).second) say(line, "there is no section [" + section + "]; its settings are ignored.");
                continue;
            }
            Settings::Value value;
            if (node.is_boolean()) value = *node.value<bool>();
            else if (node.is_integer()) value = *node.value<long long>();
            else if (node.is_floating_point()) value = *node.value<double>();
            else if (node.is_string()) value = *node.value<std::string>();
            else {
                say(line, "'" + key + "' is not a plain value; its default is kept.");
                continue;
            }
            // checkSetting may change value to the rule's kind, such as 1 to 1.0, so it has to run
            // before the value is stored.
            if (const auto why = checkSetting(key, value)) {
                say(line, "'" + key + "' has a value it cannot take (" + *why + "); its default is kept.");
                continue;
            }
            Settings::set(key, std::move(value));
        }
    }
};

}  // namespace

// These values are stored without checkSetting, so each literal must already have the kind its
// rule names, such as 0LL for an Int and 1.0 for a Real.
void applyDefaultSettings(const std::filesystem::path& contentDir, const bool windowed) {
    setDefault("store.starting_coins", 0LL);
    setDefault("links.store_page", std::string("https://apex-game.example/store"));
    setDefault("links.developer_page", std::string("https://apex-game.example/studio"));
    setDefault("links.privacy_page", std::string("https://apex-game.example/privacy"));
    setDefault("ads.config_url", "file://" + (contentDir / "ads" / "config.xml").string());
    setDefault("ads.headless_outcome", std::string("watch"));
    setDefault("net.reachability", std::string("auto"));
    setDefault("window.width", 1280LL);
    setDefault("window.height", 720LL);
    setDefault("window.fullscreen", false);
    setDefault("window.vsync", true);
    setDefault("window.frame_cap", 0LL);
    setDefault("audio.volume", 1.0);
    // The advert configuration download and its limits.
    setDefault("net.connect_timeout", 5.0);
    setDefault("net.timeout", 15.0);
    setDefault("net.max_bytes", 65536LL);
    setDefault("net.max_redirects", 3LL);
    setDefault("net.file_root", std::string());
    // Headless runs wait for downloads so that a seeded run repeats exactly.
    setDefault("net.wait_for_requests", !windowed);
    // The advert networks stand-ins: how long an advert shows, how often and how fast they fill.
    setDefault("ads.show_seconds", windowed ? 5.0 : 1.0);
    setDefault("ads.seed", 1LL);
    setDefault("ads.next_outcome", std::string());
    for (const char* network : {"admob", "facebook", "orrin", "applovin", "startapp"}) {
        setDefault(std::string("ads.") + network + ".fill_rate", 1.0);
        setDefault(std::string("ads.") + network + ".latency", 0.5);
    }
}

std::vector<std::string> readSettingsText(const std::string_view text, const std::string& name) {
    Reader reader{name, {}, {}};
    // Each statement is read on its own under its section, so a broken one costs only itself.
    for (const SettingsStatement& s : splitSettingsText(text)) {
        if (!s.problem.empty()) {
            reader.messages.push_back(name + " line " + std::to_string(s.line) + " is malformed: " + s.problem);
            continue;
        }
        const std::string snippet = s.header.empty() ? s.text : s.header + "\n" + s.text;
        const std::size_t shift = s.header.empty() ? 1 : 2;  // snippet lines before the statement's first
        try {
            // Parsing finishes before apply starts, so a statement that throws has stored nothing.
            // A key given twice is no parse error here, as each copy is parsed alone; the later
            // valid one wins.
            const toml::table table = toml::parse(snippet, name);
            reader.apply(table, "", s.line);
        } catch (const toml::parse_error& err) {
            const auto at = static_cast<std::size_t>(err.source().begin.line);
            const std::size_t line = at >= shift ? s.line + (at - shift) : s.line;
            reader.messages.push_back(name + " line " + std::to_string(line) + " is malformed (" +
                                      std::string(err.description()) +
                                      "); it was skipped and its settings keep their defaults.");
        }
    }
    return reader.messages;
}

std::vector<std::string> loadSettingsFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};  // no file: the defaults hold
    std::stringstream text;
    text << in.rdbuf();
    // Messages say settings.toml whatever path was given.
    const auto messages = readSettingsText(text.str(), "settings.toml");
    for (const auto& m : messages) logDebug(m);
    return messages;
}

std::vector<std::string> applyOverrides(const std::vector<std::pair<std::string, std::string>>& overrides) {
    std::vector<std::string> errors;
    for (const auto& [key, text] : overrides) {
        Settings::Value value;
        // Pairs are applied in order, so the last valid one for a key holds.
        if (const auto why = readSetting(key, text, value)) {
            errors.push_back("--set " + key + "=" + text + ": " + *why);
            continue;
        }
        Settings::set(key, std::move(value));
    }
    return errors;
}

}  // namespace apex::app
