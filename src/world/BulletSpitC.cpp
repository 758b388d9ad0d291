/*
 * Flies a projectile along an arc and ends it in a single splash. Starting fixes the launch
 * velocity in world axes, and each frame bends it, moves the object and tests the terrain. Trigger
 * contacts run beside that, so both paths share one flag that lets only the first of them splash.
 */
#include "world/BulletSpitC.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/kit/AttackStatus.h"
#include "platform/kit/CombatRules.h"
#include "platform/kit/Damageable.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Terrain.h"
#include "world/ProjectileEffects.h"

namespace apex::world {

void BulletSpitC::describe(FieldList& fields) {
    fields.add("Speed", Speed);
    fields.add("relativeDirection", relativeDirection);
    fields.add("gravity", gravity);
    fields.add("duration", duration);
    fields.add("hitEffect", hitEffect);
}

void BulletSpitC::start() {
    if (const AttackStatus* attack = gameObject().getComponent<AttackStatus>()) hitEffect = attack->hitEffect;
    if (Rigidbody* body = gameObject().getComponent<Rigidbody>()) body->isKinematic = true;
    velocity_ = transform().rotation() * relativeDirection * Speed;
    destroy(gameObject(), duration);
}

void BulletSpitC::update() {
    if (splashed_) return;
    const float dt = Time::deltaTime();
    // Gravity acts before the move: from level flight, gravity 6 and a frame of 0.1 s give a fall
    // speed of 0.6 and a drop of 0.06.
    velocity_.y -= gravity * dt;
    transform().translate(velocity_ * dt);
    const glm::vec3 at = transform().position();
    if (const Terrain* ground = Terrain::active(); ground && ground->covers(at) && at.y <= ground->sampleHeight(at))
        splash({at.x, ground->sampleHeight(at), at.z});
}

void BulletSpitC::onTriggerEnter(Collider& other) {
    if (splashed_) return;
    const AttackStatus* attack = gameObject().getComponent<AttackStatus>();
    const GameObject* shooter = attack ? attack->shooter.get() : nullptr;
    if (const GameObject* character = characterOf(other.gameObject())) {
        // Characters are sorted out before the trigger test below, so one that may not be hurt is
        // passed through even if its collider is solid.
        if (character == shooter || !attack || !combat::hurts(attack->shooterTag, character->tag().str())) return;
        splash(transform().position());
    } else if (!other.isTrigger) {
        splash(transform().position());
    }
}

void BulletSpitC::splash(const glm::vec3& at) {
    // Set first, since both callers test it.
    splashed_ = true;
    showEffect(hitEffect.get(), at, transform().rotation());
    destroy(gameObject());
}

}  // namespace apex::world
