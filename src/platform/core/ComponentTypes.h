#pragma once
// Every component type a scene file may name, by its type name, with a factory that adds
// one to an object. Each folder registers its own types once at start-up; the scene reader,
// copies and the tree dump look them up here.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>
#include <type_traits>

namespace apex {

class Component;
class GameObject;

class ComponentTypes {
public:
    using Factory = Component& (*)(GameObject&);
    // A component on no object, only to read its description (the scene reader checks
    // field names and values against one before it builds anything).
    using Probe = std::unique_ptr<Component> (*)();

    template <class T>
    static void add(std::string_view name);

    // The factory of a registered type, or nullptr.
    static Factory factory(std::string_view name);
    // The registered name of a component's type; empty when it was never registered.
    static const std::string& nameOf(const Component& component);
    static const std::string& nameOf(std::type_index type);
    static Factory factoryOf(std::type_index type);
    static Probe probe(std::string_view name);
    static const std::type_index* typeOf(std::string_view name);
    static std::size_t count();
    // Every registered name, in name order.
    static std::vector<std::string> names();

private:
    static void put(std::string_view name, std::type_index type, Factory factory, Probe probe);
};

}  // namespace apex

#include "platform/core/GameObject.h"

namespace apex {

template <class T>
void ComponentTypes::add(const std::string_view name) {
    static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>);
    put(
        name, std::type_index(typeid(T)), [](GameObject& o) -> Component& { return o.addComponent<T>(); },
        []() -> std::unique_ptr<Component> { return std::make_unique<T>(); });
}

}  // namespace apex
