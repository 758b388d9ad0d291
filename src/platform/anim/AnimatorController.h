#pragma once
// The description an Animator plays: parameters, and per layer the states (one clip
// each) and the transitions between them. Built in code by the content that makes an
// animal, and shared by every animal of that kind.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->addParameter("Attack", AnimatorParameterType::Trigger);
//   c->addState("Idle", 1.2f);
//   c->addState("Attack", 0.8f, false);
//   c->addTransition("Idle", "Attack").when("Attack");
//   c->addTransition("Attack", "Idle").afterExitTime(0.9f);

#include <string>
#include <string_view>
#include <vector>

namespace apex {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.0f;  // bools and triggers: non-zero is set
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;  // If / IfNot for bools and triggers
    float threshold = 0.0f;
};

struct AnimatorStateDesc {
    std::string name;
    std::string clip;  // the clip's name; the state's name when empty
    float clipLength = 1.0f;
    float speed = 1.0f;
    bool loop = true;
};

struct AnimatorTransition {
    static constexpr std::string_view kAnyState = "Any State";

    std::string from;  // kAnyState: from whatever plays
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;   // normalized time of the source state
    float duration = 0.25f;  // seconds of cross-fade
    bool canTransitionToSelf = false;  // any-state transitions only

    AnimatorTransition& when(std::string parameter, ConditionMode mode = ConditionMode::If, float threshold = 0.0f);
    AnimatorTransition& afterExitTime(float normalized);
    AnimatorTransition& over(float seconds);
};

struct AnimatorLayerDesc {
    std::string name;
    std::vector<AnimatorStateDesc> states;
    std::string defaultState;  // the first state when empty
    std::vector<AnimatorTransition> transitions;
    float weight = 1.0f;

    int stateIndex(std::string_view state) const;
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayerDesc> layers;

    AnimatorParameter& addParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.0f);
    // Layers are made on first use; layer 0 is the base layer.
    AnimatorStateDesc& addState(std::string name, float clipLength, bool loop = true, int layer = 0);
    AnimatorTransition& addTransition(std::string from, std::string to, int layer = 0);
    AnimatorTransition& addAnyStateTransition(std::string to, int layer = 0);
    AnimatorLayerDesc& layer(int index);
    const AnimatorParameter* parameter(std::string_view name) const;
};

}  // namespace apex
