#pragma once
// A shot that flies straight: a fire ball, a thrown stone. It keeps its heading and speed
// through walls, props and the player's own animal, and ends on the first enemy it meets
// (with its hit effect there) or when its life runs out. The attack status on the same
// object deals the damage of that hit; this component only moves the shot and removes it.

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace apex::world {

class BulletShotC final : public Component {
public:
    float Speed = 20.0f;                            // units per second
    glm::vec3 relativeDirection{0.0f, 0.0f, -1.0f};  // in the shot's own frame: straight ahead
    float duration = 1.0f;                          // seconds of flight
    std::string shooterTag = "Player";              // for the scene; what the shot hurts is its attack status's
    Handle<GameObject> hitEffect;                   // taken from the attack status when the shot starts

    void describe(FieldList& fields) override;
    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
};

}  // namespace apex::world
