#include "platform/physics/CharacterController.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace apex {

bool CharacterController::simpleMove(const glm::vec3& speed) {
    const float dt = Time::deltaTime();
    // Standing on the ground cancels the fall; in the air the fall speeds up.
    if (isGrounded() && fallSpeed_ < 0.0f) fallSpeed_ = 0.0f;
    fallSpeed_ += PhysicsWorld::get().gravity().y * dt;
    move(glm::vec3(speed.x * dt, fallSpeed_ * dt, speed.z * dt));
    if (isGrounded() && fallSpeed_ < 0.0f) fallSpeed_ = 0.0f;
    return isGrounded();
}

}  // namespace apex
