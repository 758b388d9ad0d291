#include "platform/render/GpuTextures.h"

namespace apex {

GLuint uploadTexture(const int width, const int height, const std::uint8_t* rgba, const bool smooth,
                     const bool repeat) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (smooth) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    return id;
}

GpuTextures::~GpuTextures() {
    for (auto& [uid, e] : textures_) glDeleteTextures(1, &e.id);
    if (white_) glDeleteTextures(1, &white_);
}

GLuint GpuTextures::white() {
    if (!white_) {
        const std::uint8_t px[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
        white_ = uploadTexture(2, 2, px, false, true);
    }
    return white_;
}

GLuint GpuTextures::get(const Texture& texture, const std::uint64_t frame) {
    if (texture.width <= 0 || texture.height <= 0 ||
        texture.rgba.size() < static_cast<std::size_t>(texture.width) * texture.height * 4)
        return white();
    Entry& e = textures_[texture.uid.value];
    e.lastUsed = frame;
    if (e.id && e.version == texture.version) return e.id;
    if (e.id) glDeleteTextures(1, &e.id);
    e.id = uploadTexture(texture.width, texture.height, texture.rgba.data(), texture.smooth, texture.repeat);
    e.version = texture.version;
    return e.id;
}

void GpuTextures::evict(const std::uint64_t frame, const std::uint64_t idleFrames) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame > it->second.lastUsed + idleFrames) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace apex
