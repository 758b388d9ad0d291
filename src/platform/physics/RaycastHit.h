#pragma once

#include <glm/glm.hpp>

namespace apex {

class Collider;
class GameObject;
class Rigidbody;

// What a ray struck. The pointers are valid for the frame they were returned in.
struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider moves with, if any
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // the surface normal at the point, facing the ray's origin side
    float distance = 0.0f;
};

}  // namespace apex
