/*
 * Collects triangles for one texture at a time and sends them to OpenGL when the texture changes
 * or the frame ends. Shapes are drawn in the order they were added, so later ones cover earlier
 * ones. init() must succeed with a GL context current, and each frame then goes begin(), shapes,
 * end().
 */
#include "platform/render/UiBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/render/Shaders.h"

namespace apex {

UiBatch::~UiBatch() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiBatch::init(std::string& error) {
    // The program is built first, so a failed build returns before any vertex array or buffer
    // exists.
    if (!program_.build("interface", shaders::kUiVertex, shaders::kUiFragment, currentDialect(), error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    // The vertex array records whichever buffer is bound at this call, so vbo_ has to be bound
    // before the attributes are described.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the bytes: 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, r)));
    glBindVertexArray(0);
    program_.use();
    glUniform1i(program_.uniform("uTexture"), 0);
    return true;
}

UiVertex UiBatch::vertex(const float x, const float y, const float u, const float v, const glm::vec4& c) {
    auto byte = [](const float f) { return static_cast<std::uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    return {x, y, u, v, byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void UiBatch::begin(const int screenWidth, const int screenHeight) {
    drawCalls_ = 0;
    texture_ = 0;
    vertices_.clear();
    glViewport(0, 0, screenWidth, screenHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one. Half-opaque white over an empty target leaves alpha
    // 0.5, where GL_SRC_ALPHA would square it to 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    glUniform2f(program_.uniform("uScreen"), static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    glActiveTexture(GL_TEXTURE0);
}

void UiBatch::use(const GLuint texture) {
    if (texture == texture_) return;
    // The waiting vertices belong to the old texture, and flush() binds texture_, so it must run
    // before the assignment.
    flush();
    texture_ = texture;
}

void UiBatch::quad(const Rect& r, const glm::vec4& uv, const GLuint texture, const glm::vec4& colour) {
    quad(r, uv, texture, colour, colour);
}

void UiBatch::quad(const Rect& r, const glm::vec4& uv, const GLuint texture, const glm::vec4& top,
                   const glm::vec4& bottom) {
    // Returning ahead of use() means an invisible quad cannot force a draw call. A gradient is
    // kept as long as one of its ends shows.
    if (r.width <= 0.0f || r.height <= 0.0f || (top.a <= 0.0f && bottom.a <= 0.0f)) return;
    use(texture);
    const UiVertex a = vertex(r.x, r.y, uv.x, uv.y, top);
    const UiVertex b = vertex(r.xMax(), r.y, uv.z, uv.y, top);
    const UiVertex c = vertex(r.xMax(), r.yMax(), uv.z, uv.w, bottom);
    const UiVertex d = vertex(r.x, r.yMax(), uv.x, uv.w, bottom);
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void UiBatch::fan(const std::vector<glm::vec2>& points, const std::vector<glm::vec2>& uvs, const GLuint texture,
                  const glm::vec4& colour) {
    if (points.size() < 3 || colour.a <= 0.0f) return;
    use(texture);
    // Written as separate triangles so fans share a batch with quads: five points give three
    // triangles, or nine vertices. uvs needs an entry for each point.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        vertices_.push_back(vertex(points[0].x, points[0].y, uvs[0].x, uvs[0].y, colour));
        vertices_.push_back(vertex(points[i].x, points[i].y, uvs[i].x, uvs[i].y, colour));
        vertices_.push_back(vertex(points[i + 1].x, points[i + 1].y, uvs[i + 1].x, uvs[i + 1].y, colour));
    }
}

void UiBatch::flush() {
    if (vertices_.empty()) return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++drawCalls_;
    vertices_.clear();
}

void UiBatch::end() {
    flush();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace apex
