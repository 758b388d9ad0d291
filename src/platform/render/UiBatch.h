#pragma once
// Screen-space triangles for the UI, collected and drawn in as few calls as the
// textures allow. Positions are pixels from the top-left corner.

#include <cstdint>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "platform/render/GlProgram.h"
#include "platform/ui/Rect.h"

namespace apex {

struct UiVertex {
    float x, y, u, v;
    std::uint8_t r, g, b, a;
};

class UiBatch {
public:
    ~UiBatch();
    bool init(std::string& error);
    void begin(int screenWidth, int screenHeight);
    // Each call may switch texture; a switch draws what was collected so far.
    void quad(const Rect& r, const glm::vec4& uv, GLuint texture, const glm::vec4& colour);
    void quad(const Rect& r, const glm::vec4& uv, GLuint texture, const glm::vec4& top, const glm::vec4& bottom);
    // A fan around the first point, with texture coordinates per point.
    void fan(const std::vector<glm::vec2>& points, const std::vector<glm::vec2>& uvs, GLuint texture,
             const glm::vec4& colour);
    void end();
    int drawCalls() const { return drawCalls_; }

private:
    void use(GLuint texture);
    void flush();
    static UiVertex vertex(float x, float y, float u, float v, const glm::vec4& c);

    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0;
    GLuint texture_ = 0;
    std::vector<UiVertex> vertices_;
    int drawCalls_ = 0;
};

}  // namespace apex
