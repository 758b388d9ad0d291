/*
 * Implements the object tree: tags, active state, parenting, path lookup, attaching components and
 * delivering messages. An object owns its components, but its links to parent and children are
 * plain pointers. The cached activeInHierarchy_ combines an object's own flag with its ancestors'
 * flags; setActive and setParent both update it through refreshHierarchyActive, which also tells
 * the engine. Messages rely on that cached value to skip inactive objects.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace apex {

GameObject::GameObject(std::string name, Scene* scene)
    : name_(std::move(name)), tag_(untaggedTag()), transform_(*this), scene_(scene) {}

GameObject::~GameObject() = default;

GameObject& GameObject::create(std::string name) { return Engine::current().createObject(std::move(name)); }

void GameObject::setTag(const Tag tag) {
    if (tag == tag_) return;
    Engine& e = Engine::current();
    // tagRemove runs while tag_ still holds the old tag, and tagAdd once the new one is in place.
    // An empty tag becomes the untagged one.
    e.tagRemove(*this);
    tag_ = tag.empty() ? untaggedTag() : tag;
    e.tagAdd(*this);
}

void GameObject::setActive(const bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    const bool parentActive = !parent_ || parent_->activeInHierarchy_;
    // Under an inactive parent only activeSelf_ is recorded; it takes effect when
    // refreshHierarchyActive next comes down from the parent.
    if (!parentActive) return;  // nothing in the hierarchy changes
    refreshHierarchyActive(parentActive);
}

void GameObject::refreshHierarchyActive(const bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // No change here means none below, so the walk stops. A child switched off by its own flag
    // thus keeps its whole subtree inactive when the parent is activated.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    Engine& e = Engine::current();
    // Activation reports the parent before its children, deactivation the children before their
    // parent.
    if (now) {
        e.objectActivated(*this);
        for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshHierarchyActive(true);
    } else {
        for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshHierarchyActive(false);
        e.objectDeactivated(*this);
    }
}

void GameObject::setParent(GameObject* parent, const bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // a parent cannot become its own descendant
    // The world pose is read before relinking, because afterwards it would be worked out against
    // the new parent.
    const glm::vec3 pos = transform_.position();
    const glm::quat rot = transform_.rotation();
    const glm::vec3 scale = transform_.worldScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        scene_ = parent_->scene_;
    }
    if (worldPositionStays) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
        // Divided per axis: a world scale of 2 under a parent scaled 4 becomes a local scale of
        // 0.5.
        transform_.localScale = parent_ ? scale / parent_->transform_.worldScale() : scale;
    }
    // Runs once the links and pose are final, so moving an active object under an inactive parent
    // deactivates its subtree here.
    refreshHierarchyActive(!parent_ || parent_->activeInHierarchy_);
}

namespace detail {

// Text that is not a name with an index comes back whole with index -1. "Quest[2]" gives "Quest"
// and 2, while "[2]" and "Quest[]" stay plain names.
PathStep parsePathStep(const std::string_view step) {
    if (step.size() < 4 || step.back() != ']') return {step};
    const std::size_t open = step.rfind('[');
    if (open == std::string_view::npos || open == 0 || open + 2 > step.size() - 1) return {step};
    int index = 0;
    for (std::size_t i = open + 1; i + 1 < step.size(); ++i) {
        // Testing the index before the multiplication keeps it at 1000009 or less, far from int
        // overflow.
        if (step[i] < '0' || step[i] > '9' || index > 100000) return {step};
        index = index * 10 + (step[i] - '0');
    }
    return {step.substr(0, open), index};
}

}  // namespace detail

GameObject* GameObject::findChild(const std::string_view path) const {
    const GameObject* at = this;
    std::size_t begin = 0;
    // Using <= lets a path that ends in a slash run one more step, which looks for a child with an
    // empty name.
    while (at && begin <= path.size()) {
        const std::size_t slash = path.find('/', begin);
        const std::string_view part = path.substr(begin, slash == std::string_view::npos ? path.npos : slash - begin);
        const GameObject* next = nullptr;
        for (const GameObject* c : at->children_)
            if (!c->dead_ && c->name_ == part) {
                next = c;
                break;
            }
        // A name that holds brackets itself wins; otherwise "Quest[2]" counts same-named siblings.
        if (const detail::PathStep step = detail::parsePathStep(part); !next && step.index >= 0) {
            int seen = 0;
            // `seen` rises only for living children with the right name, so "Quest[2]" passes over
            // two of them and takes the third.
            for (const GameObject* c : at->children_)
                if (!c->dead_ && c->name_ == step.name && seen++ == step.index) {
                    next = c;
                    break;
                }
        }
        at = next;
        if (slash == std::string_view::npos) break;
        begin = slash + 1;
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void GameObject::attach(std::unique_ptr<Component> component, const detail::HookTable& hooks) {
    // The reference stays valid after the move below, since only the owning pointer changes hands.
    Component& c = *component;
    c.owner_ = this;
    c.hooks_ = &hooks;
    components_.push_back(std::move(component));
    // Must grow together with components_: getComponent and forEachListener use one index for
    // both.
    kinds_.push_back(&hooks);
    contactListeners_ |= hooks.contacts;
    // Comes last so that the engine sees a component whose owner, hooks and place in the lists are
    // already set.
    Engine::current().componentAdded(c);
}

void GameObject::send(const Name message, const MessageArg& arg) {
    if (!activeInHierarchy_) return;
    // Handlers may add components; index so growth is harmless.
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (!components_[i]->destroyed_) components_[i]->receive(message, arg);
}

// Reaches this object first, then each child's subtree in turn; every child repeats the active
// check for itself.
void GameObject::broadcast(const Name message, const MessageArg& arg) {
    if (!activeInHierarchy_) return;
    send(message, arg);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->broadcast(message, arg);
}

}  // namespace apex

namespace apex::detail {

Object* componentOfType(Object* target, bool (*fits)(Object*)) {
    // A target that already fits is used as it is, even if an earlier component on the same object
    // would fit too. Otherwise a component leads to its object, whose components are searched in
    // order.
    if (fits(target)) return target;
    GameObject* object = dynamic_cast<GameObject*>(target);
    if (!object)
        if (auto* c = dynamic_cast<Component*>(target)) object = &c->gameObject();
    if (!object) return nullptr;
    for (const auto& c : object->components())
        if (fits(c.get())) return c.get();
    return nullptr;
}

}  // namespace apex::detail
