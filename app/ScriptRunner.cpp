#include "ScriptRunner.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace apex::app {
namespace {

bool isNumber(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

bool isWhole(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtoll(s.c_str(), &end, 10);
    return end == s.c_str() + s.size();
}

long long framesFor(const double seconds, const double frameTime) {
    return std::max(1LL, std::llround(seconds / frameTime));
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string cur;
    bool inQuotes = false, any = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inQuotes) {
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) cur += line[++i];
            else if (c == '"') inQuotes = false;
            else cur += c;
        } else if (c == '"') {
            inQuotes = any = true;
        } else if (c == ' ' || c == '\t') {
            if (any) words.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (any) words.push_back(cur);
    return words;
}

bool ScriptRunner::load(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read the script " + file;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return loadText(text.str(), file, error);
}

bool ScriptRunner::loadText(const std::string& text, const std::string& name, std::string& error) {
    name_ = name;
    lines_.clear();
    std::istringstream in(text);
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const auto first = raw.find_first_not_of(" \t");
        if (first == std::string::npos || raw[first] == '#') continue;
        ScriptLine line{number, raw.substr(first), splitWords(raw)};
        if (std::string why; !check(line, why)) {
            error = name + " line " + std::to_string(number) + ": " + why + " (" + line.source + ")";
            return false;
        }
        lines_.push_back(std::move(line));
    }
    return true;
}

bool ScriptRunner::check(const ScriptLine& line, std::string& error) const {
    const auto& w = line.words;
    const std::string& verb = w[0];
    auto need = [&](std::size_t n) {
        if (w.size() == n) return true;
        error = "'" + verb + "' takes " + std::to_string(n - 1) + " argument" + (n == 2 ? "" : "s");
        return false;
    };
    if (verb == "click") return need(2);
    if (verb == "key") {
        if (!need(3)) return false;
        if (w[1] != "down" && w[1] != "up" && w[1] != "press") return error = "key takes down, up or press", false;
        return true;
    }
    if (verb == "hold") {
        if (!need(3)) return false;
        if (!isNumber(w[2]) || std::strtod(w[2].c_str(), nullptr) < 0) return error = "hold needs seconds", false;
        return true;
    }
    if (verb == "axis") {
        if (!need(3)) return false;
        if (!isNumber(w[2])) return error = "axis needs a number", false;
        return true;
    }
    if (verb == "tap") {
        if (!need(3)) return false;
        if (!isNumber(w[1]) || !isNumber(w[2])) return error = "tap needs two numbers", false;
        return true;
    }
    if (verb == "type") {
        if (w.size() < 2) return error = "type needs the text to type", false;
        return true;
    }
    if (verb == "advert") {
        if (!need(2)) return false;
        if (w[1] != "watch" && w[1] != "skip") return error = "advert takes watch or skip", false;
        return true;
    }
    if (verb == "wait") {
        if (!need(2)) return false;
        if (!isNumber(w[1]) || std::strtod(w[1].c_str(), nullptr) < 0) return error = "wait needs seconds", false;
        return true;
    }
    if (verb == "frames") {
        if (!need(2)) return false;
        if (!isWhole(w[1]) || std::strtoll(w[1].c_str(), nullptr, 10) < 0) return error = "frames needs a whole number", false;
        return true;
    }
    if (verb == "screenshot") return need(2);
    if (verb == "quit") return need(1);
    if (verb == "expect") {
        if (w.size() < 2) return error = "expect needs what to check", false;
        const std::string& what = w[1];
        if (what == "scene" || what == "coins" || what == "active" || what == "inactive") {
            if (w.size() != 3) return error = "expect " + what + " takes one argument", false;
            if (what == "coins" && !isWhole(w[2])) return error = "expect coins needs a whole number", false;
            return true;
        }
        if (what == "pref" || what == "text") {
            if (w.size() != 4) return error = "expect " + what + " takes two arguments", false;
            return true;
        }
        if (what == "interactable") {
            if (w.size() != 4 || (w[3] != "true" && w[3] != "false"))
                return error = "expect interactable takes PATH true|false", false;
            return true;
        }
        return error = "unknown check 'expect " + what + "'", false;
    }
    error = "unknown command '" + verb + "'";
    return false;
}

ScriptRunner::Status ScriptRunner::fail(const ScriptLine& line, const std::string& why) {
    failure_ = name_ + " line " + std::to_string(line.number) + ": " + line.source + ": " + why;
    return Status::Failed;
}

ScriptRunner::Status ScriptRunner::beforeFrame(ScriptHost& host, const double frameTime) {
    if (block_ > 0) {
        if (--block_ > 0) return Status::Running;
        if (heldKey_) {
            host.key("up", *heldKey_);
            heldKey_.reset();
        }
    }
    while (next_ < lines_.size()) {
        const Status s = run(lines_[next_++], host, frameTime);
        if (s != Status::Running) return s;
        if (block_ > 0) return Status::Running;
    }
    return Status::Finished;
}

ScriptRunner::Status ScriptRunner::run(const ScriptLine& line, ScriptHost& host, const double frameTime) {
    const auto& w = line.words;
    const std::string& verb = w[0];
    std::string error;
    if (verb == "click") {
        if (!host.click(w[1], error)) return fail(line, error);
    } else if (verb == "key") {
        host.key(w[1], w[2]);
    } else if (verb == "hold") {
        host.key("down", w[1]);
        heldKey_ = w[1];
        block_ = framesFor(std::strtod(w[2].c_str(), nullptr), frameTime);
    } else if (verb == "axis") {
        host.axis(w[1], std::strtof(w[2].c_str(), nullptr));
    } else if (verb == "tap") {
        if (!host.tap(std::strtof(w[1].c_str(), nullptr), std::strtof(w[2].c_str(), nullptr), error))
            return fail(line, error);
    } else if (verb == "type") {
        std::string text = line.source.substr(line.source.find_first_of(" \t") + 1);
        text = text.substr(text.find_first_not_of(" \t"));
        if (w.size() == 2) text = w[1];  // a single (possibly quoted) word
        if (!host.type(text, error)) return fail(line, error);
    } else if (verb == "advert") {
        host.advert(w[1]);
    } else if (verb == "wait") {
        block_ = framesFor(std::strtod(w[1].c_str(), nullptr), frameTime);
    } else if (verb == "frames") {
        block_ = std::strtoll(w[1].c_str(), nullptr, 10);
    } else if (verb == "screenshot") {
        if (!host.screenshot(w[1], error)) return fail(line, error);
    } else if (verb == "quit") {
        return Status::Quit;
    } else if (verb == "expect") {
        const std::string& what = w[1];
        if (what == "scene") {
            const std::string scene = host.sceneName();
            if (scene != w[2]) return fail(line, "the scene is " + quoted(scene));
        } else if (what == "coins") {
            const long long coins = host.coins();
            if (coins != std::strtoll(w[2].c_str(), nullptr, 10)) return fail(line, "the balance is " + std::to_string(coins));
        } else if (what == "pref") {
            bool isText = false;
            const auto value = host.pref(w[2], isText);
            const std::string& want = w[3];
            bool same;
            if (!value) same = want == "0" || want.empty();  // an absent key reads as 0 or empty
            else if (!isText && isNumber(want) && isNumber(*value))
                same = std::fabs(std::strtod(value->c_str(), nullptr) - std::strtod(want.c_str(), nullptr)) < 1e-4;
            else same = *value == want;
            if (!same) return fail(line, value ? w[2] + " is " + (isText ? quoted(*value) : *value) : w[2] + " was never written");
        } else if (what == "active" || what == "inactive") {
            const auto active = host.active(w[2]);
            if (!active) return fail(line, "there is no object " + w[2]);
            if (*active != (what == "active")) return fail(line, w[2] + " is " + (*active ? "active" : "inactive"));
        } else if (what == "text") {
            const auto text = host.text(w[2]);
            if (!text) return fail(line, "there is no text at " + w[2]);
            if (*text != w[3]) return fail(line, "the text is " + quoted(*text));
        } else if (what == "interactable") {
            const auto on = host.interactable(w[2]);
            if (!on) return fail(line, "there is no button at " + w[2]);
            if (*on != (w[3] == "true")) return fail(line, w[2] + (*on ? " is interactable" : " is not interactable"));
        }
    }
    return Status::Running;
}

}  // namespace apex::app
