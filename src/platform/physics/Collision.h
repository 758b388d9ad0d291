#pragma once

#include <glm/glm.hpp>

namespace apex {

class Collider;
class GameObject;
class Rigidbody;

// One side's view of a new contact between two colliders, at least one on a rigid body.
// The pointers are valid during the callback.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other object
    Rigidbody* rigidbody = nullptr;    // the other rigid body, if any
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};            // from the other collider toward this one
    glm::vec3 relativeVelocity{0.0f};  // this body's velocity minus the other's, at impact
    int contactCount = 0;
};

}  // namespace apex
