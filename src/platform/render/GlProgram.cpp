/*
 * Builds a program from two shader bodies: build() puts a version header and the defines before
 * each body, compiles both, links them and keeps the result only once all of that has succeeded.
 * Uniform locations are looked up on first use and remembered until the next successful build.
 */
#include "platform/render/GlProgram.h"

#include <vector>

namespace apex {
namespace {

GLuint compile(const GLenum stage, const std::string& source, std::string& log) {
    const GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = GL_FALSE;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return s;
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // The length counts the closing zero and may be 0 when there is no log; one zeroed byte then
    // still makes an empty string.
    std::vector<char> buffer(static_cast<std::size_t>(length > 1 ? length : 1));
    glGetShaderInfoLog(s, static_cast<GLsizei>(buffer.size()), nullptr, buffer.data());
    log = buffer.data();
    glDeleteShader(s);
    return 0;
}

}  // namespace

std::string shaderHeader(const GlDialect dialect, const bool fragment) {
    if (dialect == GlDialect::Desktop33) return "#version 330 core\n";
    std::string h = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    // ES gives the shadow samplers no default precision, so a fragment shader using them would not
    // compile without these lines.
    if (fragment) h += "precision highp sampler2D;\nprecision highp sampler2DShadow;\nprecision highp sampler2DArrayShadow;\n";
    return h;
}

GlDialect currentDialect() { return epoxy_is_desktop_gl() ? GlDialect::Desktop33 : GlDialect::Es30; }

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const std::string_view name, const std::string_view vertexBody,
                      const std::string_view fragmentBody, const GlDialect dialect, std::string& error,
                      const std::string_view defines) {
    std::string log;
    const std::string extra(defines);
    const GLuint vs = compile(GL_VERTEX_SHADER, shaderHeader(dialect, false) + extra + std::string(vertexBody), log);
    if (!vs) {
        error = "the " + std::string(name) + " vertex shader did not compile: " + log;
        return false;
    }
    const GLuint fs = compile(GL_FRAGMENT_SHADER, shaderHeader(dialect, true) + extra + std::string(fragmentBody), log);
    if (!fs) {
        glDeleteShader(vs);
        error = "the " + std::string(name) + " fragment shader did not compile: " + log;
        return false;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // While attached, shaders are only marked for deletion; they go with the program, whether the
    // link worked or not.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> buffer(static_cast<std::size_t>(length > 1 ? length : 1));
        glGetProgramInfoLog(p, static_cast<GLsizei>(buffer.size()), nullptr, buffer.data());
        error = "the " + std::string(name) + " shaders did not link: " + buffer.data();
        glDeleteProgram(p);
        return false;
    }
    // Replaced only now, so a failed rebuild leaves the earlier program and its locations usable.
    if (id_) glDeleteProgram(id_);
    id_ = p;
    uniforms_.clear();
    return true;
}

GLint GlProgram::uniform(const char* name) {
    if (auto it = uniforms_.find(name); it != uniforms_.end()) return it->second;
    const GLint loc = glGetUniformLocation(id_, name);
    // An unknown name gives -1, which is remembered too; GL ignores uniform writes to -1.
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace apex
