/*
 * Exposes a sphere's radius and centre as fields and packs them into the description the physics
 * world builds from, with the radius in size.x.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace apex {

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;
    glm::vec3 center{0.0f};

    void describe(FieldList& f) override {
        Collider::describe(f);
        f.add("radius", radius);
        f.add("center", center);
    }
    detail::ShapeDesc shapeDesc() const override {
        return {detail::ShapeType::Sphere, center, glm::vec3(radius, 0.0f, 0.0f), nullptr};
    }
};

}  // namespace apex
