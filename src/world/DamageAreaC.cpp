#include "world/DamageAreaC.h"

#include <algorithm>

#include "platform/core/Fields.h"
#include "platform/kit/Damageable.h"
#include "platform/physics/Collider.h"

namespace apex::world {

void DamageAreaC::describe(FieldList& fields) { fields.add("damage", damage); }

// A plain hit of the normal element: the status takes its defence off, and no pop-up
// tells the player how much the zone cost.
void DamageAreaC::onTriggerEnter(Collider& other) {
    GameObject& victim = other.gameObject();
    forgetGone();
    const bool already = std::any_of(inside_.begin(), inside_.end(),
                                     [&](const Inside& i) { return i.animal.get() == &victim; });
    inside_.push_back({victim, other});
    // An entry made while hidden from harm ("Untagged") is still an entry: the animal is hurt
    // no sooner than it steps out and in again.
    if (already || !victim.compareTag("Player")) return;
    if (Damageable* status = findDamageable(victim)) status->takePhysicalDamage(damage, 0);
}

void DamageAreaC::onTriggerExit(Collider& other) {
    std::erase_if(inside_, [&](const Inside& i) { return i.collider.get() == &other; });
    forgetGone();
}

void DamageAreaC::forgetGone() {
    std::erase_if(inside_, [](const Inside& i) {
        const Collider* c = i.collider.get();
        return !c || !c->inWorld() || !i.animal;
    });
}

}  // namespace apex::world
