#pragma once

#include "platform/physics/Collider.h"

namespace apex {

// A capsule standing along the object's local Y axis.
class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included; never less than two radii
    glm::vec3 center{0.0f};

    void describe(FieldList& f) override {
        Collider::describe(f);
        f.add("radius", radius);
        f.add("height", height);
        f.add("center", center);
    }
    detail::ShapeDesc shapeDesc() const override {
        return {detail::ShapeType::Capsule, center, glm::vec3(radius, height, 0.0f), nullptr};
    }
};

}  // namespace apex
