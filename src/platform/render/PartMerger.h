#pragma once
// Many small, plainly painted meshes (a far herd's legs, ears and heads, far rocks) placed
// in the world on the CPU and drawn as one: a software renderer pays a fixed cost for every
// instance it draws, and for a part of a dozen triangles that cost is most of the work.
// Plain CPU work with no graphics calls, so it is tested headless.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/DrawList.h"

namespace apex {

struct MergedVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};  // not unit length: the shader normalizes
    std::uint32_t color = 0;  // RGBA, 8 bits each, red in the lowest byte
};

class PartMerger {
public:
    // Meshes up to this many vertices are cheaper to place here than to instance.
    static constexpr std::size_t kMaxVertices = 64;

    // Opaque, lit, untextured and small: the batches add() takes.
    static bool mergeable(const DrawBatch& batch) { return mergeable(*batch.mesh, *batch.material); }
    static bool mergeable(const Mesh& mesh, const Material& material);
    // Places every instance of the batch in the world with the batch's colour (none for a
    // batch without a material, as shadow casters are).
    void add(const DrawBatch& batch, const std::vector<InstanceData>& instances);
    void clear();

    const std::vector<MergedVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }

private:
    std::vector<MergedVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace apex
