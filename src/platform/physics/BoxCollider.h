#pragma once

#include "platform/physics/Collider.h"

namespace apex {

class BoxCollider final : public Collider {
public:
    glm::vec3 size{1.0f};    // full edge lengths, in the object's local space
    glm::vec3 center{0.0f};  // offset from the object's origin, local space

    void describe(FieldList& f) override {
        Collider::describe(f);
        f.add("size", size);
        f.add("center", center);
    }
    detail::ShapeDesc shapeDesc() const override { return {detail::ShapeType::Box, center, size, nullptr}; }
};

}  // namespace apex
