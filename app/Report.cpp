/*
 * Writes the state of a run to two kinds of file: a JSON report with the clock, preferences,
 * coins, save state and log, and a text dump of the object tree. The dump goes depth first from
 * the scene's roots; each object gives one line of facts, then its components' fields, then its
 * children. Paths are built on the way down, one step per level. Both kinds replace invalid UTF-8
 * before writeFile stores them.
 */
#include "Report.h"

#include <cxxabi.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "GameHost.h"
#include "Utf8.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentTypes.h"
#include "platform/core/FieldText.h"
#include "platform/core/core.h"
#include "platform/ui/ui.h"
#include "platform/store/store.h"

#ifdef APEX_WINDOW
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#endif

namespace apex::app {
namespace {

// Prefers the registered name and falls back to the demangled C++ one, or the mangled one if that
// fails. The order of the prefixes below matters: removing "apex::" first would leave "content::"
// in front of a name from apex::content.
std::string typeName(const Component& c) {
    if (const std::string& registered = ComponentTypes::nameOf(c); !registered.empty()) return registered;
    const char* mangled = typeid(c).name();
    int status = 0;
    // __cxa_demangle returns memory from malloc, so it has to be released with std::free, not
    // delete.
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
    // The result includes the quotes and escapes line breaks, so a text of several lines stays on
    // its object's single line.
    return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string number(const double x) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", x);
    return buf;
}

// "Quest[1]" when siblings share the name, so the path can be pasted into a script.
std::string step(const GameObject& o, const std::vector<GameObject*>& siblings) {
    // The index counts only siblings of the same name, from 0: Quest, Door, Quest become Quest[0],
    // Door, Quest[1]. `siblings` must be the list that holds `o`, or the index stays -1.
    int index = -1, same = 0;
    for (const GameObject* s : siblings) {
        if (s->name() != o.name()) continue;
        if (s == &o) index = same;
        ++same;
    }
    return same > 1 ? o.name() + "[" + std::to_string(index) + "]" : o.name();
}

void textureNames(const GameObject& o, std::ostream& out) {
#ifdef APEX_WINDOW
    // Slots without a material or main texture are skipped, so there can be fewer entries than
    // slots.
    std::vector<std::string> names;
    if (const auto* m = o.getComponent<MeshRenderer>(); m && m->material && m->material->mainTexture)
        names.push_back(m->material->mainTexture->name);
    if (const auto* s = o.getComponent<SkinnedMeshRenderer>())
        for (const auto& m : s->materials)
            if (m && m->mainTexture) names.push_back(m->mainTexture->name);
    for (const auto& n : names) out << "  texture=" << quoteJson(n);
#else
    (void)o;
    (void)out;
#endif
}

void describe(const GameObject& o, const std::string& path, std::ostream& out) {
    // "hidden-by-parent" means the object itself is switched on but an ancestor is not; "inactive"
    // means it is off itself.
    out << path << "  " << (o.activeInHierarchy() ? "active" : (o.activeSelf() ? "hidden-by-parent" : "inactive"))
        << "  [";
    bool first = true;
    for (const auto& c : o.components()) {
        out << (first ? "" : " ") << typeName(*c) << (c->enabled() ? "" : "(disabled)");
        first = false;
    }
    out << "]";
    if (!o.tag().empty() && o.tag() != untaggedTag()) out << "  tag=" << quoteJson(o.tag().str());
    if (o.layer() != 0) out << "  layer=" << o.layer();
    if (!o.getComponent<RectTransform>()) {
        const glm::vec3 p = o.transform().position();
        out << "  position=(" << number(p.x) << ", " << number(p.y) << ", " << number(p.z) << ")"
            << "  yaw=" << number(o.transform().eulerAngles().y);
    }
    const UiFacts facts = uiFacts(o);
    if (facts.text) out << "  text=" << quoteJson(*facts.text);
    if (facts.interactable) out << "  interactable=" << (*facts.interactable ? "true" : "false");
    if (const Image* image = o.getComponent<Image>()) {
        // An exact comparison: only a fill of precisely 1 is left out, so 0.999 still appears,
        // printed as 1.00.
        if (image->fillAmount() != 1.0f) out << "  fill=" << number(image->fillAmount());
        if (!image->sprite.name.empty()) out << "  sprite=" << quoteJson(image->sprite.name);
    }
    textureNames(o, out);
    if (const Animator* animator = o.getComponent<Animator>(); animator && animator->controller())
        out << "  state=" << quoteJson(animator->currentStateName());
    out << "\n";
    // The described fields, one a line, as a script's `expect field` reads them.
    for (const auto& c : o.components()) {
        FieldList fields;
        // This is the component's own describe, which fills the list, not a recursion. Each
        // component gets a fresh list so that no field is printed under another's type.
        c->describe(fields);
        const std::string type = typeName(*c);
        for (const Field& f : fields.fields()) out << "    " << type << "." << f.name << " = " << fieldToText(f) << "\n";
    }
    for (const GameObject* child : o.children()) describe(*child, path + "/" + step(*child, o.children()), out);
}

bool writeFile(const std::string& file, const std::string& text, std::string& error) {
    std::ofstream out(file, std::ios::binary);
    // The stream buffers, so a full disk may show only at the flush; left to the destructor, that
    // failure would go unnoticed. Opening has already truncated the file, so a failed write does
    // not keep the old contents.
    if (!out || !(out << text) || !out.flush()) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

}  // namespace

bool writeReport(Engine& engine, const std::string& file, std::string& error, const std::string& autoplayJson) {
    // ordered_json keeps insertion order, so the keys appear in the file in the order they are
    // assigned here.
    nlohmann::ordered_json report;
    report["scene"] = engine.activeScene().name;
    report["frame"] = engine.clock().frameCount;
    // Rounded to the microsecond so that the same run prints the same digits.
    char time[32];
    std::snprintf(time, sizeof time, "%.6f", engine.clock().time);
    // Parsed back so that the report holds a number, not a string: 1.23456789 becomes 1.234568.
    report["time"] = std::stod(time);
    report["timeScale"] = engine.clock().timeScale;
    // Made an object explicitly so that no preferences print as {}; a default value would print as
    // null. The log array below is made the same way.
    nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
    for (const auto& entry : Prefs::entries())
        std::visit([&](const auto& v) { prefs[entry.key] = v; }, entry.value);
    report["prefs"] = prefs;
    report["coins"] = Wallet::balance("coins");
    // What the save file really holds, which "coins" above overstates while a full disk refuses writes.
    const SaveStore& save = SaveStore::current();
    report["save"] = {{"unsaved_changes", save.unsavedChanges()},
                      {"saved_coins", save.savedBalance("coins")},
                      {"warning", save.warning()}};
    // Must be empty or one complete JSON text, since parse throws on anything else.
    if (!autoplayJson.empty()) report["autoplay"] = nlohmann::ordered_json::parse(autoplayJson);
    nlohmann::ordered_json log = nlohmann::ordered_json::array();
    for (const auto& entry : Log::entries()) log.push_back(stampedLine(entry));
    report["log"] = log;
    return writeFile(file, report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", error);
}

std::string stampedLine(const LogEntry& entry) {
    char stamp[64];
    // Frame 120 at 2 s gives "[frame 120, 2.000 s] " before the text.
    std::snprintf(stamp, sizeof stamp, "[frame %lld, %.3f s] ", entry.frame, entry.time);
    return stamp + entry.text;
}

bool writeTree(Engine& engine, const std::string& file, std::string& error) {
    std::ostringstream out;
    out << "# scene " << engine.activeScene().name << ", frame " << engine.clock().frameCount << "\n";
    // Kept in one list because step numbers roots of the same name by their place in it.
    const auto roots = engine.roots();
    for (const GameObject* root : roots) describe(*root, step(*root, roots), out);
    // Cleaned as a whole because object names reach the paths without passing through quoteJson.
    return writeFile(file, replaceInvalidUtf8(out.str()), error);
}

}  // namespace apex::app
