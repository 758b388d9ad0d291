#pragma once
// Triangle meshes the world is drawn with. Primitive meshes are shared: asking twice for
// the same shape and sizes gives the same mesh, so every animal leg of one size is drawn
// in one instanced call.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace apex {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder, Cone, Plane, Custom };

// A number that names one mesh's contents for the GPU cache; a copy is a new mesh.
struct MeshUid {
    std::uint64_t value;
    MeshUid();
    MeshUid(const MeshUid&) : MeshUid() {}
    MeshUid& operator=(const MeshUid&) { return *this; }
};

class Mesh {
public:
    MeshUid uid;
    std::string name;
    PrimitiveShape shape = PrimitiveShape::Custom;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};

    // Coarser copies for objects far away and for the sun's shadow map: lod[0] has about
    // half the triangles, lod[1] about a quarter (and no end caps, which nobody sees from
    // afar), lod[2] is the blocky stand-in that throws the shadow. Empty for shapes with
    // nothing to spare.
    static constexpr int kShadowDetail = 3;
    std::shared_ptr<const Mesh> lod[3];

    std::size_t triangleCount() const { return indices.size() / 3; }
    // This mesh at detail level 0 (itself) to 3; the coarsest there is when asked for more.
    const Mesh& atDetail(int level) const {
        const Mesh* m = this;
        for (int i = 0; i < level && i < 3; ++i)
            if (lod[i]) m = lod[i].get();
        return *m;
    }
    // Centre and radius of a sphere around every vertex (for culling).
    glm::vec3 boundsCentre() const { return (boundsMin + boundsMax) * 0.5f; }
    float boundsRadius() const { return glm::length(boundsMax - boundsMin) * 0.5f; }
    void computeBounds();

    // Centred on the origin.
    static std::shared_ptr<const Mesh> box(const glm::vec3& size);
    static std::shared_ptr<const Mesh> sphere(float radius);
    // Along Y unless alongZ; `length` is the whole length, caps included.
    static std::shared_ptr<const Mesh> capsule(float radius, float length, bool alongZ = false);
    // Along Y from y = 0 (radius `bottomRadius`) to y = height (radius `topRadius`).
    static std::shared_ptr<const Mesh> cylinder(float bottomRadius, float topRadius, float height);
    // Along Y from its base at y = 0 to the tip at y = height.
    static std::shared_ptr<const Mesh> cone(float radius, float height);
    // In XZ facing +Y, centred, divided into a grid (water waves need the vertices).
    static std::shared_ptr<const Mesh> plane(float width, float depth, int divisions = 1);
    // Every primitive asked for so far (tests read the cache).
    static std::size_t primitiveCount();
};

using MeshRef = std::shared_ptr<const Mesh>;

}  // namespace apex
