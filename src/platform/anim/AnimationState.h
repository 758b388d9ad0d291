#pragma once
// One clip's playback on an Animation component: the game sets its speed, layer and
// weight, and may restrict it to part of the body with mixing transforms (an attack
// clip on the upper body plays over the walk clips).

#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Object.h"

namespace apex {

class GameObject;
class Transform;

struct MixingTransform {
    Handle<GameObject> bone;
    std::string path;  // the bone's path in the scene, for tools and tests
    bool recursive = true;
};

class AnimationState {
public:
    explicit AnimationState(AnimationClip clip) : wrapMode(clip.wrapMode), clip_(std::move(clip)) {}

    float speed = 1.0f;
    int layer = 0;
    float weight = 0.0f;
    float time = 0.0f;   // seconds since the clip started; keeps counting through loops
    bool enabled = false;  // playing
    WrapMode wrapMode;

    const std::string& name() const { return clip_.name; }
    float length() const { return clip_.length; }
    float normalizedTime() const { return clip_.length > 0.0f ? time / clip_.length : 0.0f; }
    void setNormalizedTime(float t) { time = t * clip_.length; }
    // Where in the clip the pose is taken from, after looping, bouncing or clamping.
    float sampleTime(WrapMode resolved) const;

    void addMixingTransform(const Transform& bone, bool recursive = true);
    void removeMixingTransform(const Transform& bone);
    const std::vector<MixingTransform>& mixingTransforms() const { return mixing_; }

private:
    friend class Animation;
    AnimationClip clip_;
    float fadeTarget_ = -1.0f;  // below 0: no fade running
    float fadeRate_ = 0.0f;     // weight per second
    std::vector<MixingTransform> mixing_;
};

}  // namespace apex
