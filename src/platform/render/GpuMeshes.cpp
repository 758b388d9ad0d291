/*
 * Uploads a mesh the first time it is asked for and afterwards returns the stored GPU copy, found
 * by the mesh's uid. get() stamps the entry with the frame number, and evict() frees entries by
 * that stamp. Both, like the destructor, need a current GL context.
 */
#include "platform/render/GpuMeshes.h"

#include <cstddef>

namespace apex {
namespace {
void release(GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
}
}  // namespace

GpuMeshes::~GpuMeshes() {
    for (auto& [uid, m] : meshes_) release(m);
}

GpuMesh& GpuMeshes::get(const Mesh& mesh, const std::uint64_t frame) {
    auto [it, added] = meshes_.try_emplace(mesh.uid.value);
    GpuMesh& g = it->second;
    g.lastUsed = frame;
    // A known uid is returned without comparing contents, so a mesh whose vertices change needs a
    // new uid to be uploaded again.
    if (!added) return g;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    for (GLuint a = 3; a <= 5; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    // The index buffer binding belongs to the vertex array, so the array is unbound while that
    // buffer is still bound.
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(mesh.indices.size());
    return g;
}

void GpuMeshes::evict(const std::uint64_t frame, const std::uint64_t idleFrames) {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // With 600 idle frames, a mesh last used in frame 100 goes in frame 701. Subtracting
        // instead could wrap the unsigned numbers below zero.
        if (frame > it->second.lastUsed + idleFrames) {
            release(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace apex
