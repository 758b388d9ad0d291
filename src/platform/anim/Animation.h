#pragma once
// Legacy clip animation: the walk, run and attack clips of an animal, played, cross-faded
// and queued by name. Within a layer the playing clips share the weight; a higher layer
// covers the ones below (a hurt clip on layer 5 over the walk clips on layer 0).

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationState.h"
#include "platform/core/Component.h"

namespace apex {

enum class QueueMode { CompleteOthers, PlayNow };

// What the renderer blends: every playing clip with the share of the pose it gets.
struct AnimationWeight {
    std::string name;
    int layer = 0;
    float sampleTime = 0.0f;
    float normalizedTime = 0.0f;
    float weight = 0.0f;           // the state's own weight
    float effectiveWeight = 0.0f;  // after the layers above took theirs
    bool partial = false;          // has mixing transforms: moves only those bones
};

class Animation final : public Component {
public:
    static constexpr float kDefaultFade = 0.3f;

    AnimationClip clip;           // the default clip
    std::vector<AnimationClip> clips;  // the clips a scene file gives it, added as it wakes
    bool playAutomatically = true;  // play the default clip when the component starts
    WrapMode wrapMode = WrapMode::Once;  // for clips that say Default

    void describe(FieldList& fields) override;

    // Adding a clip under a name already present replaces its length and wrap mode.
    AnimationState& addClip(const AnimationClip& clip);
    AnimationState& addClip(std::string name, float length, WrapMode wrap = WrapMode::Default);
    AnimationState* state(std::string_view name);
    const AnimationState* state(std::string_view name) const;
    int clipCount() const { return static_cast<int>(states_.size()); }

    // Plays the clip and stops the others of its layer. A clip already playing is not
    // rewound. Unknown names are logged and change nothing.
    bool play();
    bool play(std::string_view name);
    // Fades the clip in and the others of its layer out over fadeLength seconds.
    bool crossFade(std::string_view name, float fadeLength = kDefaultFade);
    // CompleteOthers: plays once every other clip of its layer has stopped.
    bool playQueued(std::string_view name, QueueMode mode = QueueMode::CompleteOthers);
    void stop();
    void stop(std::string_view name);

    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;
    int queuedCount() const { return static_cast<int>(queue_.size()); }
    const std::deque<AnimationState>& states() const { return states_; }
    std::vector<AnimationWeight> weights() const;
    WrapMode resolvedWrap(const AnimationState& s) const {
        return s.wrapMode == WrapMode::Default ? wrapMode : s.wrapMode;
    }

    void awake() override;
    void start() override;
    void update() override;
    void advance(float seconds);

private:
    AnimationState* require(std::string_view name);
    void stopState(AnimationState& s);
    bool othersPlaying(const AnimationState& s) const;

    std::deque<AnimationState> states_;  // a deque, so a state stays put as clips are added
    std::vector<std::string> queue_;
};

// A clip's name, length and wrap mode as scene files and components write them.
void describeAnimationClip(FieldList& fields, AnimationClip& clip);

// The clip animation that moves a drawing on this object: its own, otherwise the nearest one
// above it (a character's clips driving the body it carries).
const Animation* drawnAnimation(const GameObject& object);

}  // namespace apex
