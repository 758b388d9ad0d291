#include "platform/render/PartMerger.h"

#include <cmath>

namespace apex {
namespace {

std::uint32_t packColor(const glm::vec4& c) {
    const glm::vec4 v = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return static_cast<std::uint32_t>(v.r) | static_cast<std::uint32_t>(v.g) << 8 |
           static_cast<std::uint32_t>(v.b) << 16 | static_cast<std::uint32_t>(v.a) << 24;
}

}  // namespace

bool PartMerger::mergeable(const Mesh& mesh, const Material& m) {
    return !m.mainTexture && !m.unlit && !m.transparent() && mesh.vertices.size() <= kMaxVertices;
}

void PartMerger::add(const DrawBatch& batch, const std::vector<InstanceData>& instances) {
    const Mesh& mesh = *batch.mesh;
    // Shadow casters come without a material: the sun's map needs no paint.
    const std::uint32_t color = batch.material ? packColor(batch.material->color) : 0u;
    for (std::uint32_t k = batch.first; k < batch.first + batch.count; ++k) {
        const InstanceData& in = instances[k];
        // Normals go through the inverse transpose, from cofactors of the 3x3 part, as the
        // instanced shader does: squashed rocks keep their shading right.
        const glm::vec3 a(in.rows[0].x, in.rows[1].x, in.rows[2].x);
        const glm::vec3 b(in.rows[0].y, in.rows[1].y, in.rows[2].y);
        const glm::vec3 c(in.rows[0].z, in.rows[1].z, in.rows[2].z);
        const glm::vec3 bc = glm::cross(b, c), ca = glm::cross(c, a), ab = glm::cross(a, b);
        const auto base = static_cast<std::uint32_t>(vertices_.size());
        for (const Vertex& v : mesh.vertices) {
            const glm::vec4 p(v.position, 1.0f);
            vertices_.push_back({glm::vec3(glm::dot(in.rows[0], p), glm::dot(in.rows[1], p), glm::dot(in.rows[2], p)),
                                 bc * v.normal.x + ca * v.normal.y + ab * v.normal.z, color});
        }
        for (const std::uint32_t i : mesh.indices) indices_.push_back(base + i);
    }
}

void PartMerger::clear() {
    vertices_.clear();
    indices_.clear();
}

}  // namespace apex
