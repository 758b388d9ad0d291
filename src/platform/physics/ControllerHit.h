#pragma once

#include <glm/glm.hpp>

namespace apex {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;

// A controller touched a collider (or the ground) during a move. Valid during the callback.
struct ControllerHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // the surface normal, facing the controller
    glm::vec3 moveDirection{0.0f};
    float moveLength = 0.0f;
};

}  // namespace apex
