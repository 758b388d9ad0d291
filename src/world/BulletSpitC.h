#pragma once
// What an animal spits or throws at its prey: a glob that leaves the mouth at `Speed`,
// sinks in an arc under `gravity`, and splashes (its hit effect there) on the first
// character its attack status may hurt, on anything solid that is not an animal (a rock,
// a tree, a wall) or on the ground, and is gone after `duration` in any case. It flies
// through its shooter and the shooter's own side. The attack status on the same object
// deals the damage of the hit.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace apex::world {

class BulletSpitC final : public Component {
public:
    float Speed = 14.0f;                              // units per second as it leaves
    glm::vec3 relativeDirection{0.0f, 0.0f, -1.0f};   // in the glob's own frame: straight ahead
    float gravity = 6.0f;                             // units per second squared, downwards
    float duration = 1.5f;
    Handle<GameObject> hitEffect;                     // taken from the attack status when it starts

    void describe(FieldList& fields) override;
    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

private:
    void splash(const glm::vec3& at);

    glm::vec3 velocity_{0.0f};
    bool splashed_ = false;
};

}  // namespace apex::world
