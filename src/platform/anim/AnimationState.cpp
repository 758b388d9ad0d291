/*
 * Maps a state's running time to a point in its clip and keeps the list of bones a clip is limited
 * to, one entry per object.
 */
#include "platform/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace apex {

float AnimationState::sampleTime(const WrapMode resolved) const {
    const float len = clip_.length;
    if (len <= 0.0f) return 0.0f;
    switch (resolved) {
        case WrapMode::Loop: return std::fmod(std::max(0.0f, time), len);
        case WrapMode::PingPong: {
            const float t = std::fmod(std::max(0.0f, time), 2.0f * len);
            // With length 2, time 3 lies on the way back and samples 4 - 3 = 1.
            return t <= len ? t : 2.0f * len - t;
        }
        // Once, ClampForever and a Default left unresolved hold the nearest end.
        default: return std::clamp(time, 0.0f, len);
    }
}

void AnimationState::addMixingTransform(const Transform& bone, const bool recursive) {
    GameObject& o = bone.gameObject();
    for (auto& m : mixing_)
        if (m.bone.get() == &o) {
            m.recursive = recursive;
            return;
        }
    mixing_.push_back({Handle<GameObject>(o), o.path(), recursive});
}

void AnimationState::removeMixingTransform(const Transform& bone) {
    const GameObject* o = &bone.gameObject();
    std::erase_if(mixing_, [&](const MixingTransform& m) { return m.bone.get() == o; });
}

}  // namespace apex
