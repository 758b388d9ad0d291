#pragma once
// A compiled shader program. Every shader is written once and compiled for desktop
// OpenGL 3.3 core or OpenGL ES 3.0 by swapping the version header, so the Android port
// runs the same sources.

#include <string>
#include <string_view>
#include <unordered_map>

#include <epoxy/gl.h>

namespace apex {

enum class GlDialect { Desktop33, Es30 };

// The header placed before a shader body.
std::string shaderHeader(GlDialect dialect, bool fragment);
// The dialect of the current context.
GlDialect currentDialect();

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure returns false and says which stage failed and why.
    // `defines` go right after the version header ("#define SHADOWS 1\n").
    bool build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody, GlDialect dialect,
               std::string& error, std::string_view defines = {});
    void use() const { glUseProgram(id_); }
    GLuint id() const { return id_; }
    GLint uniform(const char* name);

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace apex
