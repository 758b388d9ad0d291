/*
 * Moves a projectile in a straight line until it touches an enemy or its time runs out. Starting
 * takes the hit effect from the attack status on the same object and sets the removal time. Each
 * frame then shifts the object, and a trigger contact can end the flight early.
 */
#include "world/BulletShotC.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/kit/AttackStatus.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "world/ProjectileEffects.h"

namespace apex::world {

void BulletShotC::describe(FieldList& fields) {
    fields.add("Speed", Speed);
    fields.add("relativeDirection", relativeDirection);
    fields.add("duration", duration);
    fields.add("shooterTag", shooterTag);
    fields.add("hitEffect", hitEffect);
}

void BulletShotC::start() {
    if (const AttackStatus* attack = gameObject().getComponent<AttackStatus>()) hitEffect = attack->hitEffect;
    // Code flies the shot: gravity and pushes never bend it.
    if (Rigidbody* body = gameObject().getComponent<Rigidbody>()) body->isKinematic = true;
    destroy(gameObject(), duration);
}

void BulletShotC::update() {
    // The rotation turns the direction into world axes: at Speed 20, a frame of 0.05 s covers 1
    // unit.
    transform().translate(transform().rotation() * relativeDirection * Speed * Time::deltaTime());
}

void BulletShotC::onTriggerEnter(Collider& other) {
    GameObject& struck = other.gameObject();
    if (!struck.compareTag("Enemy")) return;
    showEffect(hitEffect.get(), struck.transform().position(), struck.transform().rotation());
    destroy(gameObject());
}

}  // namespace apex::world
