#pragma once
// The state-machine animator of an animal: per layer one state plays (or two, while
// cross-fading), chosen by transitions on parameters the game sets. It advances with
// game time times `speed` in its update, so a time scale of 0 holds every pose.
//
// play() switches at once: a clip length read right after it is the new state's; playing
// the state that already plays keeps its time unless a time is given.
// Parameters are found by name once (parameterId) and then set by id: a frame of an
// animal that sets the same values again costs a comparison each.
// A trigger stays set until a transition that tests it fires (which consumes it) or
// until resetTrigger. A transition is not interrupted by another one.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace apex {

struct AnimatorClipInfo {
    std::string clip;
    float length = 0.0f;
    float weight = 1.0f;
};

struct AnimatorStateInfo {
    std::string name;  // empty when nothing plays
    float length = 0.0f;
    float normalizedTime = 0.0f;  // keeps counting past 1: 2.5 is halfway through the third loop
    float speed = 1.0f;
    bool loop = true;
};

class Animator final : public Component {
public:
    float speed = 1.0f;

    void describe(FieldList& f) override { f.add("speed", speed); }

    // Starts every layer in its default state, with the parameters at their defaults.
    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // The id of a parameter for the calls below; -1 (logged once) when there is none.
    int parameterId(std::string_view name) const { return parameterIndex(name, true); }
    void setFloat(int id, float value);
    void setInteger(int id, int value);
    void setBool(int id, bool value);
    void setTrigger(int id);
    float getFloat(int id) const;
    bool getBool(int id) const { return getFloat(id) != 0.0f; }

    void setFloat(std::string_view name, float value);
    void setInteger(std::string_view name, int value);
    void setBool(std::string_view name, bool value);
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    float getFloat(std::string_view name) const;
    int getInteger(std::string_view name) const;
    bool getBool(std::string_view name) const;
    bool isTriggerSet(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    // Unknown states are logged and leave the layer as it was. A normalizedTime below 0
    // starts a new state from its beginning and leaves the playing one where it is.
    static constexpr float kKeepTime = -1.0f;
    bool play(std::string_view state, int layer = 0, float normalizedTime = kKeepTime);
    bool crossFade(std::string_view state, float seconds, int layer = 0);

    int layerCount() const { return static_cast<int>(layers_.size()); }
    float layerWeight(int layer) const;
    void setLayerWeight(int layer, float weight);

    const std::string& currentStateName(int layer = 0) const;
    float normalizedTime(int layer = 0) const;
    AnimatorStateInfo currentStateInfo(int layer = 0) const;
    AnimatorStateInfo nextStateInfo(int layer = 0) const;
    bool isInTransition(int layer = 0) const;
    // 0 at the start of a cross-fade, 1 at its end; 0 when none runs.
    float transitionProgress(int layer = 0) const;
    // The clip of the current state, weighted by how far a cross-fade has taken it out.
    std::vector<AnimatorClipInfo> currentClipInfo(int layer = 0) const;
    // The clip being faded in; empty outside a cross-fade.
    std::vector<AnimatorClipInfo> nextClipInfo(int layer = 0) const;

    void update() override;
    // Advances by this many seconds (before `speed`); update() passes the frame's game time.
    void advance(float seconds);

private:
    struct LayerRun {
        int current = -1;
        double time = 0.0;  // seconds into the current state
        bool fresh = true;  // entered since the last advance
        int next = -1;
        double nextTime = 0.0;
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
        float weight = 1.0f;
    };

    const AnimatorStateDesc* stateAt(int layer, int index) const;
    const LayerRun* run(int layer) const;
    int parameterIndex(std::string_view name, bool warn) const;
    void setValue(std::string_view name, float value, AnimatorParameterType type);
    void setValue(int id, float value, AnimatorParameterType type);
    // The controller's transitions with their names resolved to indices, per layer.
    struct ResolvedTransition {
        int from = -1;  // -1: any state
        int to = -1;
        std::vector<int> parameters;  // one per condition, -1 for an unknown one
    };
    std::vector<std::vector<ResolvedTransition>> resolved_;
    bool conditionsHold(const AnimatorTransition& t, const ResolvedTransition& r) const;
    void consumeTriggers(const ResolvedTransition& r);
    void evaluate(int layer, double prevNormalized);
    void begin(int layer, int target, float duration);
    AnimatorStateInfo info(int layer, int index, double time) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;
    std::vector<LayerRun> layers_;
    mutable std::set<std::string, std::less<>> warned_;
};

// The animator that moves a drawing on this object: its own when it has a controller,
// otherwise the nearest one above it (a character's animator driving the body it carries).
const Animator* drivingAnimator(const GameObject& object);

}  // namespace apex
