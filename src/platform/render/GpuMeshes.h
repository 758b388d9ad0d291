#pragma once
// Meshes as the GPU holds them: one vertex array per mesh with its vertex and index
// buffers, made on first draw. A mesh nobody drew for a while is let go.

#include <cstdint>
#include <unordered_map>

#include <epoxy/gl.h>

#include "platform/render/Mesh.h"

namespace apex {

struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizei indexCount = 0;
    std::uint64_t lastUsed = 0;
};

class GpuMeshes {
public:
    ~GpuMeshes();
    // The GPU copy of a mesh; the instance buffer's attributes are pointed at by the caller.
    GpuMesh& get(const Mesh& mesh, std::uint64_t frame);
    // Frees meshes not drawn in the last `idleFrames` frames.
    void evict(std::uint64_t frame, std::uint64_t idleFrames);
    std::size_t size() const { return meshes_.size(); }

private:
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
};

}  // namespace apex
