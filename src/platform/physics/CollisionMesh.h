#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace apex {

// Triangles for a MeshCollider, in the object's local space: three indices per triangle.
// Shared and never changed after it is handed over, so a prop can reuse one mesh many times.
struct CollisionMesh {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
};

}  // namespace apex
