#include "SettingsFile.h"

#include <fstream>
#include <sstream>

#include <toml++/toml.h>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace apex::app {
namespace {

void setDefault(const std::string& key, Settings::Value v) {
    if (!Settings::has(key)) Settings::set(key, std::move(v));
}

void flatten(const toml::table& table, const std::string& prefix, std::vector<std::string>& messages) {
    for (const auto& [k, node] : table) {
        const std::string key = prefix.empty() ? std::string(k.str()) : prefix + "." + std::string(k.str());
        if (const auto* sub = node.as_table()) {
            flatten(*sub, key, messages);
            continue;
        }
        Settings::Value value;
        if (const auto b = node.value<bool>(); node.is_boolean()) value = *b;
        else if (node.is_integer()) value = *node.value<long long>();
        else if (node.is_floating_point()) value = *node.value<double>();
        else if (node.is_string()) value = *node.value<std::string>();
        else {
            messages.push_back("settings.toml: '" + key + "' (line " + std::to_string(node.source().begin.line) +
                               ") is not a plain value; its default is kept.");
            continue;
        }
        // A value of the wrong kind for a known setting keeps the default.
        if (Settings::has(key)) {
            const Settings::Value& def = Settings::all().find(key)->second;
            const bool numeric = std::holds_alternative<long long>(def) || std::holds_alternative<double>(def);
            const bool valueNumeric = std::holds_alternative<long long>(value) || std::holds_alternative<double>(value);
            if (def.index() != value.index() && !(numeric && valueNumeric)) {
                messages.push_back("settings.toml: '" + key + "' (line " + std::to_string(node.source().begin.line) +
                                   ") has the wrong kind of value; its default is kept.");
                continue;
            }
            if (std::holds_alternative<double>(def) && std::holds_alternative<long long>(value))
                value = static_cast<double>(std::get<long long>(value));
        }
        Settings::set(key, std::move(value));
    }
}

}  // namespace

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

std::vector<std::string> loadSettingsFile(const std::filesystem::path& file) {
    std::vector<std::string> messages;
    std::ifstream in(file);
    if (!in) return messages;  // no file: the defaults hold
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);

    // Parse; on an error, report that line, blank it out and parse again, so one bad
    // line costs only itself.
    for (std::size_t attempt = 0; attempt <= lines.size(); ++attempt) {
        std::ostringstream text;
        for (const auto& l : lines) text << l << '\n';
        std::size_t line = 0;
        try {
            const toml::table table = toml::parse(text.str(), file.string());
            flatten(table, "", messages);
            break;
        } catch (const toml::parse_error& err) {
            line = static_cast<std::size_t>(err.source().begin.line);
            messages.push_back("settings.toml line " + std::to_string(line) + " is malformed (" +
                               std::string(err.description()) +
                               "); it was skipped and its settings keep their defaults.");
        }
        if (line == 0 || line > lines.size() || lines[line - 1].empty()) break;
        lines[line - 1].clear();
    }
    for (const auto& m : messages) logDebug(m);
    return messages;
}

std::vector<std::string> applyOverrides(const std::vector<std::pair<std::string, std::string>>& overrides) {
    std::vector<std::string> messages;
    for (const auto& [key, text] : overrides) {
        Settings::Value value = text;
        if (Settings::has(key)) {
            const Settings::Value& def = Settings::all().find(key)->second;
            try {
                if (std::holds_alternative<bool>(def)) value = text == "true" || text == "1" || text == "on";
                else if (std::holds_alternative<long long>(def)) value = std::stoll(text);
                else if (std::holds_alternative<double>(def)) value = std::stod(text);
            } catch (const std::exception&) {
                messages.push_back("--set " + key + "=" + text + " is not a valid value; the setting keeps its value.");
                continue;
            }
        } else {
            char* end = nullptr;
            const long long n = std::strtoll(text.c_str(), &end, 10);
            if (!text.empty() && *end == '\0') value = n;
        }
        Settings::set(key, std::move(value));
    }
    for (const auto& m : messages) logDebug(m);
    return messages;
}

}  // namespace apex::app
