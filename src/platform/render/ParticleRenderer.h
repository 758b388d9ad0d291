#pragma once
// Draws the particle clouds of one camera: every speck is a camera-facing quad, all the
// clouds of a blend mode go to the GPU in one buffer and one instanced draw. Depth is
// tested but not written, so specks never cut holes into each other.

#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "platform/render/GlProgram.h"
#include "platform/render/ParticleCloud.h"

namespace apex {

class Engine;
class RenderStats;

class ParticleRenderer {
public:
    ParticleRenderer() = default;
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    bool init(GlDialect dialect, std::string& error);
    void draw(Engine& engine, const glm::mat4& view, const glm::mat4& viewProjection, unsigned cullingMask,
              RenderStats& stats);

private:
    void drawBatch(const std::vector<ParticleVertex>& specks, bool additive, RenderStats& stats);

    GlProgram program_;
    GLuint vao_ = 0, buffer_ = 0;
    std::size_t capacity_ = 0;
    std::vector<ParticleVertex> blended_, added_;  // kept between frames: no allocation once warm
};

}  // namespace apex
