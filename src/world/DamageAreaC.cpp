#include "world/DamageAreaC.h"

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/kit/Damageable.h"
#include "platform/physics/Collider.h"

namespace apex::world {

void DamageAreaC::describe(FieldList& fields) { fields.add("damage", damage); }

// A plain hit of the normal element: the status takes its defence off, and no pop-up
// tells the player how much the zone cost.
void DamageAreaC::onTriggerEnter(Collider& other) {
    GameObject& victim = other.gameObject();
    if (!victim.compareTag("Player")) return;
    if (Damageable* status = findDamageable(victim)) status->takePhysicalDamage(damage, 0);
}

}  // namespace apex::world
