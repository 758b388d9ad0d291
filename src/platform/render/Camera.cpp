/*
 * Finds the live camera that matters and converts between the world, a camera's rectangle and
 * window pixels. Enabled cameras sit in the current RenderRegistry, and the static lookups search
 * that list afresh on each call. The conversions rest on pixelRect: it gives the aspect, the
 * aspect shapes the projection, and projection times view carries points one way and, inverted,
 * rays the other. No matrix is kept, so a changed field or window size counts from the next call.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/input/Screen.h"
#include "platform/render/RenderRegistry.h"

namespace apex {

void Camera::onEnable() { RenderRegistry::current().cameras.add(*this, slot_); }
void Camera::onDisable() { RenderRegistry::current().cameras.remove(slot_); }

// With several tagged cameras the lowest depth wins; on a tie the one earlier in the registry
// stays.
Camera* Camera::main() {
    if (!Engine::exists()) return nullptr;
    static const Tag mainTag("MainCamera");
    Camera* best = nullptr;
    for (Camera* c : RenderRegistry::current().cameras.items())
        if (c->gameObject().compareTag(mainTag) && (!best || c->depth < best->depth)) best = c;
    return best;
}

Camera* Camera::screenCamera() {
    if (!Engine::exists()) return nullptr;
    // The same choice as the drawing order's (CameraOrder), without building the list:
    // health bars ask for it every frame.
    Camera* const mainCamera = main();
    // A live main camera that covers only part of the window gives null here, even if another
    // camera is full-screen.
    if (mainCamera) return mainCamera->coversWholeScreen() ? mainCamera : nullptr;
    Camera* full = nullptr;
    for (Camera* c : RenderRegistry::current().cameras.items())
        if (c->coversWholeScreen() && (!full || c->depth > full->depth)) full = c;
    return full;
}

bool Camera::coversWholeScreen() const {
    if (targetTexture) return false;
    // Compares edges, not sizes, so a rectangle reaching past the window still counts as covering
    // it.
    return rect.x <= 0.0f && rect.y <= 0.0f && rect.x + rect.z >= 1.0f && rect.y + rect.w >= 1.0f;
}

glm::ivec4 Camera::pixelRect() const {
    if (targetTexture) return {0, 0, glm::max(targetTexture->width, 1), glm::max(targetTexture->height, 1)};
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const glm::vec4 r = glm::clamp(rect, glm::vec4(0.0f), glm::vec4(1.0f));
    const int x0 = static_cast<int>(std::lround(r.x * w)), y0 = static_cast<int>(std::lround(r.y * h));
    // Both edges are rounded, not the width, so neighbours meet without a gap: in a 101 pixel
    // window the left half spans 0 to 51 and the right half 51 to 101.
    const int x1 = static_cast<int>(std::lround(glm::min(r.x + r.z, 1.0f) * w));
    const int y1 = static_cast<int>(std::lround(glm::min(r.y + r.w, 1.0f) * h));
    // At least one pixel each way, because aspect and screenPointToRay divide by these.
    return {x0, y0, glm::max(x1 - x0, 1), glm::max(y1 - y0, 1)};
}

float Camera::aspect() const {
    const glm::ivec4 r = pixelRect();
    return static_cast<float>(r.z) / static_cast<float>(r.w);
}

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // The inverse of the camera's rigid placement; scale on a camera is ignored.
    const glm::mat4 rot = glm::mat4_cast(glm::inverse(t.rotation()));
    return rot * glm::translate(glm::mat4(1.0f), -t.position());
}

glm::mat4 Camera::projectionMatrix(const float farPlane) const {
    // Keeps near above zero and far beyond near, or the projection would divide by zero.
    const float n = glm::max(nearClipPlane, 1e-4f);
    const float f = glm::max(farPlane, n * 1.001f);
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect();
        return glm::ortho(-w, w, -h, h, n, f);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect(), n, f);
}

Ray Camera::viewportPointToRay(const glm::vec2& vp) const {
    const glm::mat4 inv = glm::inverse(viewProjection());
    // Clip space has y up and viewport points have y down, so the top-left (0, 0) becomes (-1, 1).
    const glm::vec2 ndc(vp.x * 2.0f - 1.0f, 1.0f - vp.y * 2.0f);
    glm::vec4 nearP = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farP = inv * glm::vec4(ndc, 1.0f, 1.0f);
    nearP /= nearP.w;
    farP /= farP.w;
    Ray ray;
    // The ray starts at the unprojected near point, not at the camera's own position.
    ray.origin = glm::vec3(nearP);
    ray.direction = glm::normalize(glm::vec3(farP - nearP));
    return ray;
}

Ray Camera::screenPointToRay(const glm::vec2& screen) const {
    const glm::ivec4 r = pixelRect();
    return viewportPointToRay({(screen.x - r.x) / static_cast<float>(r.z), (screen.y - r.y) / static_cast<float>(r.w)});
}

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 clip = viewProjection() * glm::vec4(world, 1.0f);
    const glm::vec3 view = glm::vec3(viewMatrix() * glm::vec4(world, 1.0f));
    const float w = std::abs(clip.w) < 1e-6f ? 1e-6f : clip.w;
    return {(clip.x / w) * 0.5f + 0.5f, 0.5f - (clip.y / w) * 0.5f, -view.z};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 vp = worldToViewportPoint(world);
    const glm::ivec4 r = pixelRect();
    return {r.x + vp.x * r.z, r.y + vp.y * r.w, vp.z};
}

}  // namespace apex
