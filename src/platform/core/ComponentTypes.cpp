/*
 * Keeps the process-wide registry of component types in two maps: byName leads from a name to its
 * type, byType from the type to its name, factory and probe. put fills both together, so a lookup
 * by name goes through the type to reach the functions. Lookups of something unregistered give
 * nullptr or an empty name instead of failing.
 */
#include "platform/core/ComponentTypes.h"

#include <map>
#include <unordered_map>

#include "platform/core/Log.h"

namespace apex {
namespace {

struct Entry {
    std::string name;
    ComponentTypes::Factory factory = nullptr;
    ComponentTypes::Probe probe = nullptr;
};

struct Table {
    std::map<std::string, std::type_index, std::less<>> byName;
    std::unordered_map<std::type_index, Entry> byType;
};

Table& table() {
    // Built on first use, so types can be registered at whatever point of start-up that happens.
    static Table t;
    return t;
}

const std::string& noName() {
    // nameOf returns a reference, so the empty answer needs a string that outlives the call.
    static const std::string empty;
    return empty;
}

}  // namespace

void ComponentTypes::put(const std::string_view name, const std::type_index type, const Factory factory, const Probe probe) {
    Table& t = table();
    // A name belongs to the first type that takes it. The same type may register again: its
    // functions are refreshed and nameOf gives the latest name.
    if (const auto it = t.byName.find(name); it != t.byName.end() && it->second != type) {
        logDebug("Two component types claim the name " + std::string(name) + "; the first one keeps it.");
        return;
    }
    t.byName.emplace(std::string(name), type);
    t.byType[type] = {std::string(name), factory, probe};
}

ComponentTypes::Factory ComponentTypes::factory(const std::string_view name) {
    const Table& t = table();
    const auto it = t.byName.find(name);
    // at cannot throw here, since put never adds a name without its type.
    return it == t.byName.end() ? nullptr : t.byType.at(it->second).factory;
}

const std::string& ComponentTypes::nameOf(const std::type_index type) {
    const Table& t = table();
    const auto it = t.byType.find(type);
    return it == t.byType.end() ? noName() : it->second.name;
}

const std::string& ComponentTypes::nameOf(const Component& component) { return nameOf(std::type_index(typeid(component))); }

ComponentTypes::Factory ComponentTypes::factoryOf(const std::type_index type) {
    const Table& t = table();
    const auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : it->second.factory;
}

ComponentTypes::Probe ComponentTypes::probe(const std::string_view name) {
    const Table& t = table();
    const auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : t.byType.at(it->second).probe;
}

const std::type_index* ComponentTypes::typeOf(const std::string_view name) {
    const Table& t = table();
    const auto it = t.byName.find(name);
    // Points into the map's own node, which stays put as more names are added.
    return it == t.byName.end() ? nullptr : &it->second;
}

std::size_t ComponentTypes::count() { return table().byName.size(); }

std::vector<std::string> ComponentTypes::names() {
    std::vector<std::string> out;
    for (const auto& [name, type] : table().byName) out.push_back(name);
    return out;
}

}  // namespace apex
