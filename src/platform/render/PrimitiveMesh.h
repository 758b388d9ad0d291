#pragma once
// A plain shape written in scene data: on waking it gives its object's MeshRenderer (adding
// one when there is none) the shape's mesh and a material of its colour. Shapes with the
// same material name and colour share one material, so a grove of trees draws in a batch.
//
// size by shape: Box its edges; Sphere x = radius; Capsule x = radius, y = length;
// Cylinder x = bottom radius, y = height, z = top radius; Cone x = radius, y = height;
// Plane x by z.

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace apex {

enum class PrimitiveKind { Box, Sphere, Capsule, Cylinder, Cone, Plane };

class PrimitiveMesh : public Component {
public:
    PrimitiveKind shape = PrimitiveKind::Box;
    glm::vec3 size{1.0f};
    glm::vec4 color{1.0f};
    std::string material;
    bool castShadows = true;
    bool unlit = false;  // glows by itself: sun and shadow never darken it (a fire ball's core)

    void describe(FieldList& f) override {
        f.addEnum("shape", shape, {"Box", "Sphere", "Capsule", "Cylinder", "Cone", "Plane"});
        f.add("size", size);
        f.add("color", color);
        f.add("material", material);
        f.add("castShadows", castShadows);
        f.add("unlit", unlit);
    }
    void awake() override;
};

}  // namespace apex
