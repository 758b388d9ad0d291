#include "platform/render/AnimationDetail.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderRegistry.h"

namespace apex {

void AnimationDetail::readViews() {
    fresh_ = true;
    views_.clear();
    for (const Camera* c : RenderRegistry::current().cameras.items()) {
        View v;
        v.frustum = Frustum::fromMatrix(c->viewProjection());
        v.eye = c->transform().position();
        v.halfHeightPerMetre = std::tan(glm::radians(std::clamp(c->fieldOfView, 1.0f, 179.0f)) * 0.5f);
        v.orthographicSize = c->orthographic ? std::max(c->orthographicSize, 1e-3f) : 0.0f;
        v.mask = c->cullingMask;
        views_.push_back(v);
    }
}

int AnimationDetail::interval(const glm::vec3& centre, const float radius, const int layer) {
    if (!enabled) return 1;
    if (!fresh_) readViews();
    if (views_.empty()) return 1;
    const unsigned bit = layer >= 0 && layer < 32 ? 1u << layer : 0u;
    // Its shadow falls beyond it: an animal just off the edge can still darken the picture.
    const float reach = radius * 3.0f;
    float largest = -1.0f;  // the largest it shows in any view; < 0: no view sees it
    for (const View& v : views_) {
        if (!(v.mask & bit) || !v.frustum.containsSphere(centre, reach)) continue;
        float size;
        if (v.orthographicSize > 0.0f) {
            size = radius / v.orthographicSize;
        } else {
            const float distance = glm::length(centre - v.eye);
            // Close enough to touch the lens: as large as it gets.
            size = distance <= radius ? 1.0f : radius / (distance * v.halfHeightPerMetre);
        }
        largest = std::max(largest, size);
    }
    if (largest >= kFullRateSize) return 1;
    if (largest >= kHalfRateSize) return 2;
    return kSlowest;
}

}  // namespace apex
