#include "world/burnObjects.h"

#include <algorithm>

#include "platform/core/Fields.h"
#include "platform/physics/Collider.h"
#include "world/ProjectileEffects.h"

namespace apex::world {

void burnObjects::describe(FieldList& fields) { fields.add("firePrefab", firePrefab); }

void burnObjects::onTriggerEnter(Collider& other) {
    GameObject& fuel = other.gameObject();
    if (!fuel.compareTag("CanBurn")) return;
    // Turning solid puts the collider back into the world, where it touches the zone anew.
    if (std::find(lit_.begin(), lit_.end(), fuel.id()) != lit_.end()) return;
    lit_.push_back(fuel.id());
    if (const GameObject* fire = firePrefab.get()) showEffect(fire, fuel.transform().position(), fire->transform().rotation());
    other.isTrigger = false;
}

}  // namespace apex::world
