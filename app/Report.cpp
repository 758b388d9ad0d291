#include "Report.h"

#include <cxxabi.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "GameHost.h"
#include "Utf8.h"
#include "platform/core/core.h"
#include "platform/store/store.h"

namespace apex::app {
namespace {

std::string typeName(const Component& c) {
    const char* mangled = typeid(c).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && readable ? readable.get() : mangled;
    // Types read better without their namespaces.
    for (const std::string_view noise : {"(anonymous namespace)::", "apex::content::", "apex::"})
        for (std::size_t at; (at = name.find(noise)) != std::string::npos;) name.erase(at, noise.size());
    return name;
}

// Text from outside (an old save, a typed name) may hold bytes that are not UTF-8: they
// are shown as U+FFFD rather than stopping the report.
std::string quoteJson(const std::string& s) {
    return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void describe(const GameObject& o, std::ostream& out) {
    out << o.path() << "  " << (o.activeInHierarchy() ? "active" : (o.activeSelf() ? "hidden-by-parent" : "inactive"))
        << "  [";
    bool first = true;
    for (const auto& c : o.components()) {
        out << (first ? "" : " ") << typeName(*c) << (c->enabled() ? "" : "(disabled)");
        first = false;
    }
    out << "]";
    const UiFacts facts = uiFacts(o);
    if (facts.text) out << "  text=" << quoteJson(*facts.text);
    if (facts.interactable) out << "  interactable=" << (*facts.interactable ? "true" : "false");
    out << "\n";
    for (const GameObject* child : o.children()) describe(*child, out);
}

bool writeFile(const std::string& file, const std::string& text, std::string& error) {
    std::ofstream out(file, std::ios::binary);
    if (!out || !(out << text) || !out.flush()) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

}  // namespace

bool writeReport(Engine& engine, const std::string& file, std::string& error) {
    nlohmann::ordered_json report;
    report["scene"] = engine.activeScene().name;
    report["frame"] = engine.clock().frameCount;
    // Rounded to the microsecond so that the same run prints the same digits.
    char time[32];
    std::snprintf(time, sizeof time, "%.6f", engine.clock().time);
    report["time"] = std::stod(time);
    nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
    for (const auto& entry : Prefs::entries())
        std::visit([&](const auto& v) { prefs[entry.key] = v; }, entry.value);
    report["prefs"] = prefs;
    report["coins"] = Wallet::balance("coins");
    report["log"] = Log::lines();
    return writeFile(file, report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", error);
}

bool writeTree(Engine& engine, const std::string& file, std::string& error) {
    std::ostringstream out;
    out << "# scene " << engine.activeScene().name << ", frame " << engine.clock().frameCount << "\n";
    for (const GameObject* root : engine.roots()) describe(*root, out);
    return writeFile(file, replaceInvalidUtf8(out.str()), error);
}

}  // namespace apex::app
