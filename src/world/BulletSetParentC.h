#pragma once
// A projectile that stays with its shooter for its short life: a breath, an aura, a claw
// swipe. It rides on the shooter as it moves and turns, and a wall stops it (with its hit
// effect where it stood) unless it penetrates. The attack status on the same object deals
// the damage; a shot whose shooter is gone by the time it starts stays where it appeared.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace apex::world {

class BulletSetParentC final : public Component {
public:
    float duration = 1.0f;
    bool penetrate = false;          // true: walls do not stop it
    Handle<GameObject> hitEffect;    // taken from the attack status when it starts
    bool setRotation = false;
    glm::vec3 rotationSetTo{0.0f};   // degrees about x, y and z, when setRotation

    void describe(FieldList& fields) override;
    void start() override;
    void onTriggerEnter(Collider& other) override;
};

}  // namespace apex::world
