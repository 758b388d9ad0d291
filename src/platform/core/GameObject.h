#pragma once
// A scene object: name, tag, layer, active flag, transform, children and components.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Name.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace apex {

class Prefab;
struct Scene;

namespace detail {

using HookRunner = void (*)(std::vector<Component*>&);

// Asks for the memory of the components a few places ahead (and their objects, a little
// later) while the current one runs: hundreds of animals lie all over the heap, and
// waiting for each in turn costs more than their updates.
void fetchAhead(const std::vector<Component*>& items, std::size_t i);

// The engine calls hooks type by type through these runners: a qualified call on the
// concrete type is not virtual, so a frame of many small updates costs little more
// than a hand-written loop.
template <class T>
void runUpdate(std::vector<Component*>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        fetchAhead(items, i);
        if (Component* c = items[i]) static_cast<T*>(c)->T::update();
    }
}
template <class T>
void runFixedUpdate(std::vector<Component*>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        fetchAhead(items, i);
        if (Component* c = items[i]) static_cast<T*>(c)->T::fixedUpdate();
    }
}
template <class T>
void runLateUpdate(std::vector<Component*>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        fetchAhead(items, i);
        if (Component* c = items[i]) static_cast<T*>(c)->T::lateUpdate();
    }
}
template <class T>
void runGui(std::vector<Component*>& items) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (Component* c = items[i]) static_cast<T*>(c)->T::drawImmediateGui();
}

// What a component type does every frame: one runner per hook it overrides (null where
// it keeps Component's empty one), indexed by Hook. One table per type, fixed at compile
// time; its address tells the engine which type a component is, and where the type runs
// in the frame is the engine's own business (see Engine.h).
struct HookTable {
    HookRunner run[static_cast<int>(Hook::Count)];
    // The contact handlers the type overrides (ContactListener bits): the physics layer
    // tells only those who listen.
    unsigned contacts;
};

}  // namespace detail

inline bool Component::listensTo(const unsigned contacts) const { return hooks_ && (hooks_->contacts & contacts) != 0; }

namespace detail {

template <class T>
constexpr unsigned contactListenersOf() {
    unsigned bits = 0;
    if (!std::is_same_v<decltype(&T::onTriggerEnter), void (Component::*)(Collider&)>) bits |= ContactListener::TriggerEnter;
    if (!std::is_same_v<decltype(&T::onTriggerStay), void (Component::*)(Collider&)>) bits |= ContactListener::TriggerStay;
    if (!std::is_same_v<decltype(&T::onTriggerExit), void (Component::*)(Collider&)>) bits |= ContactListener::TriggerExit;
    if (!std::is_same_v<decltype(&T::onCollisionEnter), void (Component::*)(const Collision&)>)
        bits |= ContactListener::CollisionEnter;
    if (!std::is_same_v<decltype(&T::onControllerHit), void (Component::*)(const ControllerHit&)>)
        bits |= ContactListener::ControllerHit;
    return bits;
}

template <class T>
inline constexpr HookTable hookTableOf = {{
    std::is_same_v<decltype(&T::update), void (Component::*)()> ? nullptr : &runUpdate<T>,
    std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()> ? nullptr : &runFixedUpdate<T>,
    std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()> ? nullptr : &runLateUpdate<T>,
    std::is_same_v<decltype(&T::drawImmediateGui), void (Component::*)()> ? nullptr : &runGui<T>,
}, contactListenersOf<T>()};

// One step of an object path: "Quest[2]" is the third child named "Quest" (0-based).
struct PathStep {
    std::string_view name;
    int index = -1;  // -1: no index given
};
PathStep parsePathStep(std::string_view step);

}  // namespace detail

class GameObject final : public Object {
public:
    ~GameObject() override;

    // A new object in the active scene (or in the scene being built).
    static GameObject& create(std::string name);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    Tag tag() const { return tag_; }
    void setTag(Tag tag);
    bool compareTag(Tag tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    // Marked static (trees, rocks, walls, water): game code does not move it, so the physics
    // world follows its place once a frame instead of checking it before every query. Set
    // it before the object's colliders join the world (scene files say static = true).
    bool isStatic() const { return static_; }
    void setStatic(bool isStatic) { static_ = isStatic; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Setting the state the object already has does nothing and fires no handler.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    void setParent(GameObject* parent, bool worldPositionStays = true);
    // A descendant by relative path ("Panel/Button", "Quests/Quest[2]" for the third of
    // same-named siblings), active or not.
    GameObject* findChild(std::string_view path) const;
    // "Root/Child/Grandchild".
    std::string path() const;
    Scene* scene() const { return scene_; }
    const std::shared_ptr<const Prefab>& prefab() const { return prefab_; }
    bool destroyQueued() const { return destroyQueued_; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        if constexpr (std::is_copy_constructible_v<T>)
            owned->copier_ = [](const Component& from, GameObject& to) -> Component& {
                return to.addComponent<T>(static_cast<const T&>(from));
            };
        attach(std::move(owned), detail::hookTableOf<T>);
        return component;
    }

    template <class T>
    T* getComponent() const {
        if constexpr (std::is_final_v<T>) {
            // A final type is known by its hook table, kept beside the components: the
            // search reads no component but the one it finds.
            for (std::size_t i = 0; i < kinds_.size(); ++i)
                if (kinds_[i] == &detail::hookTableOf<T> && !components_[i]->destroyed_)
                    return static_cast<T*>(components_[i].get());
            return nullptr;
        } else {
            for (const auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
            return nullptr;
        }
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    // Depth first, this object included; inactive objects are skipped unless asked for.
    template <class T>
    T* getComponentInChildren(const bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (GameObject* child : children_)
            if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(const bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Whether some component here (or one that was here) has a contact handler of these
    // ContactListener bits; false means none has.
    bool mayListen(const unsigned contacts) const { return (contactListeners_ & contacts) != 0; }
    // Calls `hear` with each live component whose type has one of these contact handlers,
    // in component order; the others are not looked at.
    template <class F>
    void forEachListener(const unsigned contacts, F&& hear) const {
        if (!mayListen(contacts)) return;
        for (std::size_t i = 0; i < kinds_.size() && i < components_.size(); ++i)
            if ((kinds_[i]->contacts & contacts) != 0)
                if (Component* c = components_[i].get(); c->isLive()) hear(*c);
    }

    // Calls the handlers registered under this name on this object's components.
    // No receiver is required.
    void send(Name message, const MessageArg& arg = {});
    template <class A>
    void send(const Message<A>& message, const A& arg) {
        send(message.name, MessageArg(arg));
    }
    // The same for this object and all its descendants.
    void broadcast(Name message, const MessageArg& arg = {});
    template <class A>
    void broadcast(const Message<A>& message, const A& arg) {
        broadcast(message.name, MessageArg(arg));
    }

private:
    friend class Engine;
    friend class Component;
    friend class Transform;

    GameObject(std::string name, Scene* scene);
    void attach(std::unique_ptr<Component> component, const detail::HookTable& hooks);
    template <class T>
    void collectInChildren(std::vector<T*>& out, const bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (GameObject* child : children_) child->collectInChildren(out, includeInactive);
    }
    void refreshHierarchyActive(bool parentActive);

    std::string name_;
    Tag tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyQueued_ = false;
    bool dead_ = false;
    bool static_ = false;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<const detail::HookTable*> kinds_;  // each component's type, side by side with components_
    unsigned contactListeners_ = 0;                // every component's contact handlers, ORed
    Scene* scene_ = nullptr;
    std::shared_ptr<const Prefab> prefab_;
    std::uint32_t tagSlot_ = 0;
};

namespace detail {

inline void fetchAhead(const std::vector<Component*>& items, const std::size_t i) {
    constexpr std::size_t kComponentAhead = 8, kObjectAhead = 4;
    if (i + kComponentAhead < items.size())
        if (const Component* c = items[i + kComponentAhead]) {
            // The engine's part of a component fills about two lines; its own fields follow.
            const char* at = reinterpret_cast<const char*>(c);
            for (int line = 0; line < 4; ++line) __builtin_prefetch(at + 64 * line);
        }
    if (i + kObjectAhead < items.size())
        if (const Component* c = items[i + kObjectAhead]) {
            const GameObject* o = &c->gameObject();
            __builtin_prefetch(o);
            __builtin_prefetch(&o->transform());
        }
}

}  // namespace detail

}  // namespace apex
