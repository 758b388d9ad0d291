/*
 * Builds and searches the description of a state machine. The functions that add parameters,
 * states and transitions append to vectors and return a reference to the new entry, so a caller
 * can set more fields on it or chain the transition's own setters. Such a reference lasts only
 * until its vector grows again, so finish one entry before adding the next.
 */
#include "platform/anim/AnimatorController.h"

namespace apex {

// Conditions pile up: a second call appends another entry and leaves the first in place.
AnimatorTransition& AnimatorTransition::when(std::string parameter, const ConditionMode mode, const float threshold) {
    conditions.push_back({std::move(parameter), mode, threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::afterExitTime(const float normalized) {
    // The flag is set along with the value because exitTime is 1 by default, which alone can't
    // tell "wait for the end" from "no exit time".
    hasExitTime = true;
    exitTime = normalized;
    return *this;
}

AnimatorTransition& AnimatorTransition::over(const float seconds) {
    duration = seconds;
    return *this;
}

// Linear search: with duplicate names the first state wins, and -1 means none matched.
int AnimatorLayerDesc::stateIndex(const std::string_view state) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

AnimatorParameter& AnimatorController::addParameter(std::string name, const AnimatorParameterType type,
                                                    const float defaultValue) {
    parameters.push_back({std::move(name), type, defaultValue});
    return parameters.back();
}

// Fills the gaps as well: asking for layer 2 of an empty controller makes "Base Layer", "Layer 1"
// and "Layer 2". The index must not be negative, and growing the vector invalidates layer
// references taken earlier.
AnimatorLayerDesc& AnimatorController::layer(const int index) {
    while (static_cast<int>(layers.size()) <= index) {
        AnimatorLayerDesc l;
        l.name = layers.empty() ? "Base Layer" : "Layer " + std::to_string(layers.size());
        layers.push_back(std::move(l));
    }
    return layers[index];
}

AnimatorStateDesc& AnimatorController::addState(std::string name, const float clipLength, const bool loop,
                                                const int layerIndex) {
    AnimatorLayerDesc& l = layer(layerIndex);
    AnimatorStateDesc s;
    s.name = std::move(name);
    s.clipLength = clipLength;
    s.loop = loop;
    l.states.push_back(std::move(s));
    return l.states.back();
}

// Neither state name is looked up here, so transitions may be added before the states they join.
AnimatorTransition& AnimatorController::addTransition(std::string from, std::string to, const int layerIndex) {
    AnimatorLayerDesc& l = layer(layerIndex);
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    l.transitions.push_back(std::move(t));
    return l.transitions.back();
}

AnimatorTransition& AnimatorController::addAnyStateTransition(std::string to, const int layerIndex) {
    return addTransition(std::string(AnimatorTransition::kAnyState), std::move(to), layerIndex);
}

// The pointer leads into the parameters vector; don't hold it across addParameter.
const AnimatorParameter* AnimatorController::parameter(const std::string_view name) const {
    for (const auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace apex
