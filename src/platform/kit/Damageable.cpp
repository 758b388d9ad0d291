/*
 * Finds the kit's interfaces on game objects by testing each component with a dynamic_cast, so
 * callers need not know which concrete class implements them.
 */
#include "platform/kit/Damageable.h"

#include "platform/core/GameObject.h"

namespace apex {
namespace {

template <class T>
T* firstOf(const GameObject& object) {
    for (const auto& c : object.components())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

}  // namespace

Damageable* findDamageable(const GameObject& object) { return firstOf<Damageable>(object); }
GameObject* characterOf(GameObject& part) {
    // The walk starts at the part itself, so a hurtable child wins over a hurtable parent.
    for (GameObject* o = &part; o; o = o->parent())
        if (findDamageable(*o)) return o;
    return nullptr;
}

SkillCaster* findSkillCaster(const GameObject& object) { return firstOf<SkillCaster>(object); }

void sendFlinch(GameObject& object, const glm::vec3& direction) {
    // Disabled components are skipped here, but the broadcast below goes out whether or not one
    // reeled.
    for (const auto& c : object.components())
        if (auto* f = dynamic_cast<Flinchable*>(c.get()); f && c->enabled()) f->flinch(direction);
    object.broadcast("Flinch");
}

}  // namespace apex
