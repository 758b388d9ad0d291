/*
 * Moves its object along a polyline by elapsed time and turns it towards a target or the way
 * ahead. Showing the object resets the clock, and each update advances it and places the object
 * again.
 */
#include "platform/kit/CameraPath.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

namespace apex {

void CameraPath::describe(FieldList& fields) {
    fields.add("points", points);
    fields.add("lookAt", lookAt);
    fields.add("duration", duration);
    fields.add("loop", loop);
}

// Walks the legs, taking off their lengths until the distance falls inside one. For legs of 3 and
// 1 and a fraction of 0.5 the distance is 2, so the point lies 2/3 along the first.
glm::vec3 CameraPath::pointAlong(const std::vector<glm::vec3>& pts, const float fraction) {
    if (pts.empty()) return glm::vec3(0.0f);
    if (pts.size() == 1) return pts.front();
    float total = 0.0f;
    for (std::size_t i = 1; i < pts.size(); ++i) total += glm::length(pts[i] - pts[i - 1]);
    if (total <= 0.0f) return pts.front();
    float left = std::clamp(fraction, 0.0f, 1.0f) * total;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const float leg = glm::length(pts[i] - pts[i - 1]);
        if (left <= leg && leg > 0.0f) return glm::mix(pts[i - 1], pts[i], left / leg);
        left -= leg;
    }
    return pts.back();
}

void CameraPath::onEnable() {
    elapsed_ = 0.0f;
    // Placed at once, so the view does not wait for the first update to leave its old spot.
    place();
}

void CameraPath::update() {
    elapsed_ += Time::deltaTime();
    if (loop && duration > 0.0f) elapsed_ = std::fmod(elapsed_, duration);
    place();
}

void CameraPath::place() {
    if (points.empty()) return;
    const float f = std::min(1.0f, progress());
    const glm::vec3 at = pointAlong(points, f);
    transform().setPosition(at);
    glm::vec3 view;
    if (GameObject* focus = lookAt.get()) view = focus->transform().position() - at;
    else view = pointAlong(points, std::min(1.0f, f + 0.01f)) - at;
    // At the end of the path the point ahead equals the current one; the view is then zero and the
    // last rotation stays.
    if (glm::dot(view, view) > 1e-8f) transform().setRotation(glm::quatLookAt(glm::normalize(view), glm::vec3(0, 1, 0)));
}

}  // namespace apex
