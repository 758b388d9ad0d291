#pragma once

#include <glm/glm.hpp>

namespace apex {

// A half-line: cameras make them from screen points, the physics layer casts them.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, -1.0f};  // unit length
    glm::vec3 pointAt(const float distance) const { return origin + direction * distance; }
};

}  // namespace apex
