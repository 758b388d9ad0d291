/*
 * Turns a summon projectile into a pet within the start hook. It finds the shooter through the
 * projectile's AttackStatus, kills the pet that shooter still has, copies the template and records
 * the copy on the shooter's AttackTriggerC. That record is what the next summon reads to find the
 * pet it must kill. The carrying object is destroyed on every way out.
 */
#include "player/SpawnPetC.h"

#include "combat/AttackTriggerC.h"
#include "combat/StatusC.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/kit/AttackStatus.h"
#include "world/AIfriendC.h"

namespace apex::player {

void SpawnPetC::describe(FieldList& fields) {
    fields.add("petPrefab", petPrefab);
    fields.add("additionY", additionY);
}

void SpawnPetC::start() {
    const auto* projectile = gameObject().getComponent<AttackStatus>();
    GameObject* shooter = projectile ? projectile->shooter.get() : nullptr;
    if (!shooter) {
        logDebug("SpawnPetC " + gameObject().path() + ": the summon has no shooter; no pet is made.");
        destroy(gameObject());
        return;
    }
    auto* attack = shooter->getComponentInChildren<combat::AttackTriggerC>(true);
    // A pet already marked dead is left alone, so Death() is not run on it again.
    if (attack && attack->pet)
        if (auto* old = attack->pet->getComponent<combat::StatusC>(); old && !old->dead) {
            old->health = 0;
            old->dead = true;
            old->Death();
        }

    if (!petPrefab) {
        logDebug("SpawnPetC " + gameObject().path() + ": no pet template is set; no pet is made.");
        destroy(gameObject());
        return;
    }
    const glm::vec3 at = gameObject().transform().position() + glm::vec3(0.0f, additionY, 0.0f);
    if (GameObject* pet = templates_.copy(*petPrefab, at, shooter->transform().rotation(), gameObject())) {
        if (auto* ally = pet->getComponent<world::AIfriendC>()) ally->master = shooter;
        if (attack) attack->pet = pet;
    }
    destroy(gameObject());
}

}  // namespace apex::player
