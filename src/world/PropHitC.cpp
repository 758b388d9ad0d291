/*
 * Filters trigger contacts down to the player's attacks, which need an AttackStatus on the
 * touching collider's own object with the player's `shooterTag`. Strike() makes no such check
 * itself, and it counts the hit even when sound table and ShakeObject are both absent.
 */
#include "world/PropHitC.h"

#include "game/GameTags.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/kit/AttackStatus.h"
#include "platform/physics/Collider.h"
#include "world/ShakeObject.h"
#include "world/SoundManager.h"

namespace apex::world {

void PropHitC::describe(FieldList& fields) { fields.add("strikes", strikes); }

void PropHitC::onTriggerEnter(Collider& other) {
    const AttackStatus* attack = other.gameObject().getComponent<AttackStatus>();
    if (attack && attack->shooterTag == game::tags::Player) Strike();
}

void PropHitC::Strike() {
    ++strikes;
    if (SoundManager* sounds = SoundManager::ins.get()) sounds->PlaySound(gameObject().name());
    if (ShakeObject* shake = gameObject().getComponent<ShakeObject>()) shake->Shake();
}

}  // namespace apex::world
