#pragma once

#include <memory>

#include "platform/physics/CollisionMesh.h"
#include "platform/physics/Collider.h"

namespace apex {

// Triangles as a collider: walls, ramps and props of any shape. A concave mesh stays put
// (or is moved by its transform); on a moving rigid body mark it convex, and its hull is used.
class MeshCollider final : public Collider {
public:
    std::shared_ptr<const CollisionMesh> mesh;
    bool convex = false;

    void describe(FieldList& f) override {
        Collider::describe(f);
        f.add("convex", convex);
    }
    detail::ShapeDesc shapeDesc() const override {
        return {convex ? detail::ShapeType::ConvexMesh : detail::ShapeType::Mesh, glm::vec3(0.0f), glm::vec3(0.0f),
                mesh.get()};
    }
};

}  // namespace apex
