/*
 * Keeps the GPU side of textures in two maps by uid: pictures uploaded from RGBA bytes, and render
 * targets with their own colour, depth and framebuffer objects. get() picks the map by the
 * renderTarget flag and falls back to white() when there is nothing usable; framebuffer() shares
 * target() with it, so both see the same object. Each use stamps the frame number that evict()
 * goes by. A GL context must be current, and uploads change the bound texture.
 */
#include "platform/render/GpuTextures.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace apex {

GLuint uploadTexture(const int width, const int height, const std::uint8_t* rgba, const bool smooth,
                     const bool repeat) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The smooth minifying filter below reads mipmaps; without the full chain the texture would
    // count as incomplete.
    if (smooth) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    return id;
}

GpuTextures::~GpuTextures() {
    for (auto& [uid, e] : textures_) glDeleteTextures(1, &e.id);
    for (auto& [uid, t] : targets_) release(t);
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
    if (texture.renderTarget) {
        const GLuint colour = target(texture, frame).color;
        return colour ? colour : white();
    }
    // A buffer shorter than this would make the upload read past its end; a 64 by 64 picture needs
    // 16384 bytes.
    if (texture.width <= 0 || texture.height <= 0 ||
        texture.rgba.size() < static_cast<std::size_t>(texture.width) * texture.height * 4)
        return white();
    Entry& e = textures_[texture.uid.value];
    e.lastUsed = frame;
    // The id test matters for a new entry: its version is 0, which could equal the texture's own.
    if (e.id && e.version == texture.version) return e.id;
    if (e.id) glDeleteTextures(1, &e.id);
    e.id = uploadTexture(texture.width, texture.height, texture.rgba.data(), texture.smooth, texture.repeat);
    e.version = texture.version;
    return e.id;
}

GLuint GpuTextures::framebuffer(const Texture& texture, const std::uint64_t frame) {
    return texture.renderTarget ? target(texture, frame).fbo : 0;
}

void GpuTextures::release(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    if (t.color) glDeleteTextures(1, &t.color);
    t = Target{};
}

// Makes the target on first use and again when the texture's size changes, which drops the old
// picture. Making one leaves framebuffer 0 bound, so callers bind what they draw into afterwards.
GpuTextures::Target& GpuTextures::target(const Texture& texture, const std::uint64_t frame) {
    Target& t = targets_[texture.uid.value];
    t.lastUsed = frame;
    const int w = std::max(1, texture.width), h = std::max(1, texture.height);
    // A failed target counts as settled for its size; a new size brings another attempt.
    if ((t.fbo || t.failed) && t.width == w && t.height == h) return t;
    release(t);
    // release() has reset the whole struct, so the stamp is set again; left at 0, it would let
    // evict() drop the entry early.
    t.lastUsed = frame;
    t.width = w;
    t.height = h;
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        logDebug("The picture \"" + texture.name + "\" cannot be drawn into on this graphics driver; it stays blank.");
        release(t);
        t.lastUsed = frame;
        t.width = w;
        t.height = h;
        t.failed = true;  // said once; not tried again every frame
    }
    return t;
}

// The loops go on from the iterator that erase() returns, since the erased one is no longer valid.
// An evicted picture is uploaded again on its next get(), while an evicted target loses what was
// drawn into it.
void GpuTextures::evict(const std::uint64_t frame, const std::uint64_t idleFrames) {
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (frame > it->second.lastUsed + idleFrames) {
            release(it->second);
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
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
