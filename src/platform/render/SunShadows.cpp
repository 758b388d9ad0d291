/*
 * Keeps two depth maps per shadow box: a still one, and a layer of the sampled array texture that
 * holds the still depths with the moving casters drawn over them. After ensure(), the caller sets
 * a map's viewProjection and asks stillNeedsDrawing(). If that is true, it draws the still casters
 * between beginStill() and finishStill(). restoreStill() then copies still depths into the sampled
 * layer, and beginMoving() and endMoving() bracket the moving casters. The matrices, key and flags
 * in each Map carry what was drawn from one frame to the next.
 */
#include "platform/render/SunShadows.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace apex {
namespace {

// Linear filtering with a depth comparison: each lookup blends four shadow texels.
void compareDepth(const GLenum target) {
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(target, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
}

GLuint depthTexture(const int size) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    compareDepth(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    return t;
}

// The maps the camera reads: one layer each of one texture, so a shader picks its map by
// arithmetic and looks up once, instead of looking up both and keeping one.
GLuint depthLayers(const int size, const int layers) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D_ARRAY, t);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT24, size, size, layers, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    compareDepth(GL_TEXTURE_2D_ARRAY);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    return t;
}

// A framebuffer drawing into `texture` (a 2D texture, or layer `layer` of a layered one).
bool depthTarget(const GLuint texture, GLuint& fbo, const int layer = -1) {
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    if (layer < 0) glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    else glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, texture, 0, layer);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so both the draw and the read buffer are set to none.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

}  // namespace

SunShadows::~SunShadows() { forget(); }

// Resetting each Map also clears its matrices and sets stillValid to false and wholeCopy to true,
// so after a remake the boxes must be set again and both maps start with a full redraw and copy.
void SunShadows::forget() {
    for (Map& m : maps_) {
        for (GLuint* f : {&m.fbo, &m.stillFbo})
            if (*f) glDeleteFramebuffers(1, f);
        if (m.stillTexture) glDeleteTextures(1, &m.stillTexture);
        m = Map{};
    }
    if (layers_) glDeleteTextures(1, &layers_);
    layers_ = 0;
    size_ = 0;
}

bool SunShadows::ensure(const int size) {
    if (size_ == size && maps_[0].fbo) return true;
    forget();
    bool ok = true;
    layers_ = depthLayers(size, kMaps);
    for (int i = 0; i < kMaps; ++i) {
        Map& m = maps_[i];
        m.stillTexture = depthTexture(size);
        // Once one target fails, the && skips the remaining ones and leaves their framebuffer
        // names at 0, which forget() passes over.
        ok = ok && depthTarget(layers_, m.fbo, i) && depthTarget(m.stillTexture, m.stillFbo);
    }
    if (!ok) {
        logDebug("The shadow maps could not be made on this graphics driver; the world is drawn without shadows.");
        forget();
        return false;
    }
    size_ = size;
    return true;
}

bool SunShadows::stillNeedsDrawing(const int i, const std::uint64_t key) const {
    const Map& m = maps_[i];
    // The matrices are compared exactly, so even a tiny shift of the box makes the still layer out
    // of date.
    return !m.stillValid || m.stillKey != key || m.stillViewProjection != m.viewProjection;
}

void SunShadows::beginStill(const int i) {
    glBindFramebuffer(GL_FRAMEBUFFER, maps_[i].stillFbo);
    glViewport(0, 0, size_, size_);
    // glClear obeys the depth mask; with depth writes left off by an earlier pass, the old depths
    // would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void SunShadows::finishStill(const int i, const std::uint64_t key) {
    Map& m = maps_[i];
    m.stillKey = key;
    m.stillViewProjection = m.viewProjection;
    m.stillValid = true;
    // The sampled layer still holds the previous still depths everywhere, so the next
    // restoreStill() must not limit itself to the moving rects.
    m.wholeCopy = true;
}

namespace {
bool empty(const glm::ivec4& r) { return r.z <= r.x || r.w <= r.y; }
}  // namespace

void SunShadows::restoreStill(const int i, const glm::ivec4 rect) {
    Map& m = maps_[i];
    glm::ivec4 copy = m.lastMoving;
    // An empty rect is left out of the union, since its zeros would stretch the copy to the map's
    // corner. With both filled, (10,10,20,20) and (30,15,40,25) give (10,10,40,25).
    if (empty(copy)) copy = rect;
    else if (!empty(rect)) copy = glm::ivec4(glm::min(glm::ivec2(copy), glm::ivec2(rect)), glm::max(glm::ivec2(copy.z, copy.w), glm::ivec2(rect.z, rect.w)));
    if (m.wholeCopy) copy = {0, 0, size_, size_};
    m.wholeCopy = false;
    // beginMoving() reads this as its scissor, and the next frame's restore reads it as the area
    // to wipe.
    m.lastMoving = rect;
    if (!empty(copy)) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m.stillFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m.fbo);
        // Depth can be blitted only with GL_NEAREST and between equal depth formats, so the still
        // texture and the layers must keep the same internal format.
        glBlitFramebuffer(copy.x, copy.y, copy.z, copy.w, copy.x, copy.y, copy.z, copy.w, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }
    m.movingViewProjection = m.viewProjection;
}

void SunShadows::beginMoving(const int i) {
    const Map& m = maps_[i];
    const glm::ivec4 rect = m.lastMoving;
    glBindFramebuffer(GL_FRAMEBUFFER, m.fbo);
    glViewport(0, 0, size_, size_);
    glEnable(GL_SCISSOR_TEST);
    // A negative size is a GL error, so it is clamped to 0, and a zero-sized scissor lets no texel
    // through.
    glScissor(rect.x, rect.y, std::max(rect.z - rect.x, 0), std::max(rect.w - rect.y, 0));
}

// The scissor also cuts glClear and glBlitFramebuffer, so it has to be off again before the next
// beginStill() or restoreStill().
void SunShadows::endMoving() { glDisable(GL_SCISSOR_TEST); }

}  // namespace apex
