#pragma once

#include "platform/physics/Collider.h"

namespace apex {

class BoxCollider final : public Collider {
public:
    glm::vec3 size{1.0f};    // full edge lengths, in the object's local space
    glm::vec3 center{0.0f};  // offset from the object's origin, local space

    detail::ShapeDesc shapeDesc() const override { return {detail::ShapeType::Box, center, size, nullptr}; }
};

}  // namespace apex
