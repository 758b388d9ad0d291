/*
 * Attaches an attack object to its shooter until its duration runs out or it touches a "Wall".
 * start() reads the shooter from the AttackStatus on the same object, so that must be filled in by
 * then; without a shooter the object keeps its parent and place.
 */
#include "world/BulletSetParentC.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/kit/AttackStatus.h"
#include "platform/physics/Collider.h"
#include "world/ProjectileEffects.h"

namespace apex::world {

void BulletSetParentC::describe(FieldList& fields) {
    fields.add("duration", duration);
    fields.add("penetrate", penetrate);
    fields.add("hitEffect", hitEffect);
    fields.add("setRotation", setRotation);
    fields.add("rotationSetTo", rotationSetTo);
}

void BulletSetParentC::start() {
    const AttackStatus* attack = gameObject().getComponent<AttackStatus>();
    // The attack's effect replaces the one set on this component, even when it is empty.
    if (attack) hitEffect = attack->hitEffect;
    if (setRotation) transform().setEulerAngles(rotationSetTo);
    if (GameObject* shooter = attack ? attack->shooter.get() : nullptr) {
        gameObject().setParent(shooter);
        // Level with the shooter along its depth, wherever the cast put it.
        const glm::vec3 at = transform().position();
        transform().setPosition({at.x, at.y, shooter->transform().position().z});
    }
    destroy(gameObject(), duration);
}

void BulletSetParentC::onTriggerEnter(Collider& other) {
    // A penetrating object ignores walls and stays until its duration ends.
    if (penetrate || !other.gameObject().compareTag("Wall")) return;
    showEffect(hitEffect.get(), transform().position(), transform().rotation());
    destroy(gameObject());
}

}  // namespace apex::world
