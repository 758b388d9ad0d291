#pragma once
// Textures as the GPU holds them, uploaded on first use and again when their version
// moves on; a plain white texture stands in for "no texture".

#include <cstdint>
#include <unordered_map>

#include <epoxy/gl.h>

#include "platform/render/Texture.h"

namespace apex {

class GpuTextures {
public:
    ~GpuTextures();
    GLuint get(const Texture& texture, std::uint64_t frame);
    // The framebuffer that draws into a render-target texture (0 when the driver will not
    // make one); the texture's picture is what get() returns.
    GLuint framebuffer(const Texture& target, std::uint64_t frame);
    GLuint white();
    void evict(std::uint64_t frame, std::uint64_t idleFrames);

private:
    struct Entry {
        GLuint id = 0;
        std::uint32_t version = 0;
        std::uint64_t lastUsed = 0;
    };
    struct Target {
        GLuint color = 0, depth = 0, fbo = 0;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
        bool failed = false;
    };
    Target& target(const Texture& texture, std::uint64_t frame);
    static void release(Target& t);

    std::unordered_map<std::uint64_t, Entry> textures_;
    std::unordered_map<std::uint64_t, Target> targets_;
    GLuint white_ = 0;
};

// Uploads RGBA pixels (top row first) into a bound-free new texture.
GLuint uploadTexture(int width, int height, const std::uint8_t* rgba, bool smooth, bool repeat);

}  // namespace apex
