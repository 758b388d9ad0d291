/*
 * Gathers the specks of the live clouds that the culling mask lets through into two lists, one per
 * blend mode, and draws each list as instanced quads built in the vertex shader. init must succeed
 * once, with a GL context current, before draw does anything. Both lists share one vertex array
 * and one streaming buffer, refilled for each batch.
 */
#include "platform/render/ParticleRenderer.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderStats.h"

namespace apex {
namespace {

// Corner k of the quad comes from the vertex number, so the quad needs no buffer.
const char* const kParticleVertex = R"(
layout(location = 0) in vec4 iPositionSize;
layout(location = 1) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    vec3 world = iPositionSize.xyz + (uRight * corner.x + uUp * corner.y) * (0.5 * iPositionSize.w);
    vCorner = corner;
    vColor = iColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// d is the squared distance from the centre, so alpha fades smoothly to zero at the rim: halfway
// out d is 0.25 and 0.94 of the alpha remains.
const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float d = dot(vCorner, vCorner);
    if (d > 1.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - d * d));
}
)";

}  // namespace

ParticleRenderer::~ParticleRenderer() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// A failed shader build returns before any GL object is made, leaving vao_ at zero, which turns
// draw into a no-op.
bool ParticleRenderer::init(const GlDialect dialect, std::string& error) {
    if (!program_.build("particles", kParticleVertex, kParticleFragment, dialect, error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    // Four floats are read from position on, so size arrives as w; it must stay directly behind
    // position in ParticleVertex.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          reinterpret_cast<const void*>(offsetof(ParticleVertex, position)));
    // A divisor of 1 advances the attribute once per speck, not per corner.
    glVertexAttribDivisor(0, 1);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          reinterpret_cast<const void*>(offsetof(ParticleVertex, color)));
    glVertexAttribDivisor(1, 1);
    glBindVertexArray(0);
    return true;
}

void ParticleRenderer::draw(Engine& engine, const glm::mat4& view, const glm::mat4& viewProjection,
                            const unsigned cullingMask, RenderStats& stats) {
    const auto& clouds = RenderRegistry::of(engine).particleClouds.items();
    if (clouds.empty() || !vao_) return;
    blended_.clear();
    added_.clear();
    for (const ParticleCloud* c : clouds) {
        // Layers wrap at 32, keeping the shift in range: layer 33 tests bit 1.
        if (!(cullingMask & (1u << (c->gameObject().layer() & 31)))) continue;
        auto& into = c->additive ? added_ : blended_;
        into.insert(into.end(), c->particles.begin(), c->particles.end());
    }
    if (blended_.empty() && added_.empty()) return;
    program_.use();
    glUniformMatrix4fv(program_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    // The camera's own right and up, from the rows of its view matrix.
    glUniform3f(program_.uniform("uRight"), view[0][0], view[1][0], view[2][0]);
    glUniform3f(program_.uniform("uUp"), view[0][1], view[1][1], view[2][1]);
    glBindVertexArray(vao_);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Covering specks go first, so the glowing ones add their light on top.
    drawBatch(blended_, false, stats);
    drawBatch(added_, true, stats);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void ParticleRenderer::drawBatch(const std::vector<ParticleVertex>& specks, const bool additive, RenderStats& stats) {
    if (specks.empty()) return;
    glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const std::size_t bytes = specks.size() * sizeof(ParticleVertex);
    // Growing by half again spares frequent resizing: 100 specks need 3200 bytes and reserve 4800,
    // room for 150.
    if (bytes > capacity_) capacity_ = bytes + bytes / 2;
    // Passing null gives the buffer fresh storage, so the upload need not wait for a draw still
    // reading the previous batch.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), specks.data());
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(specks.size()));
    ++stats.drawCalls;
}

}  // namespace apex
