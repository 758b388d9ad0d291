#pragma once
// What a collider asks the physics world to build. The world compares it with what it
// built last time, so changing a collider's size at run time rebuilds only that shape.

#include <cstdint>

#include <glm/glm.hpp>

namespace apex::detail {

enum class ShapeType : std::uint8_t { Box, Sphere, Capsule, Mesh, ConvexMesh, Terrain };

struct ShapeDesc {
    ShapeType type = ShapeType::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};        // box: full size; sphere: x = radius; capsule: x = radius, y = height
    const void* data = nullptr;  // mesh or terrain samples, by identity
    friend bool operator==(const ShapeDesc&, const ShapeDesc&) = default;
};

}  // namespace apex::detail
