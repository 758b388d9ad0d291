/*
 * Runs a state machine per layer over a shared controller description. setController copies the
 * parameter defaults into values_ and turns names into indices; the setters then write values_,
 * and advance moves each layer's time and lets evaluate pick a transition from those values. begin
 * starts the change, either at once or as a fade held in the next fields until advance completes
 * it. layers_ and resolved_ run parallel to the controller's layers, and values_ to its
 * parameters, so the controller must not change shape while it is set.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace apex {
namespace {

// currentStateName returns a reference to this, so it has to outlive the call.
const std::string kNoState;

double normalized(const AnimatorStateDesc& s, const double time) {
    // Without a length the result stays 0, so an exit time of 1 or more is not reached.
    return s.clipLength > 0.0f ? time / s.clipLength : 0.0;
}

// Exit times below 1 come round once per loop; from 1 up they hold once reached.
bool exitReached(const AnimatorTransition& t, const double prev, const double now) {
    if (!t.hasExitTime) return true;
    const double e = t.exitTime;
    if (e >= 1.0) return now >= e;
    // With exit time 0.9, going from 1.85 to 1.95 gives floor(1.05) = 1 over floor(0.95) = 0 and
    // passes; from 1.95 to 2.05 both give 1 and it does not.
    return std::floor(now - e) > std::floor(prev - e);
}

}  // namespace

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    layers_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->parameters) values_.push_back(p.defaultValue);
    for (const auto& l : controller_->layers) {
        LayerRun r;
        // A layer without states gets -1 and is skipped by advance; an unknown default state falls
        // back to the first one.
        r.current = l.states.empty() ? -1 : std::max(0, l.stateIndex(l.defaultState));
        r.weight = l.weight;
        layers_.push_back(r);
    }
    if (!layers_.empty()) layers_[0].weight = 1.0f;  // the base layer always counts in full
    resolved_.clear();
    for (const auto& l : controller_->layers) {
        std::vector<ResolvedTransition>& out = resolved_.emplace_back();
        for (const auto& t : l.transitions) {
            ResolvedTransition r;
            // An unknown source also ends as -1; evaluate tells it from any-state by t.from.
            r.from = t.from == AnimatorTransition::kAnyState ? -1 : l.stateIndex(t.from);
            r.to = l.stateIndex(t.to);
            // One index per condition, -1 for an unknown parameter; conditionsHold pairs them by
            // position.
            for (const auto& c : t.conditions) r.parameters.push_back(parameterIndex(c.parameter, false));
            out.push_back(std::move(r));
        }
    }
}

int Animator::parameterIndex(const std::string_view name, const bool warn) const {
    if (controller_)
        for (std::size_t i = 0; i < controller_->parameters.size(); ++i)
            if (controller_->parameters[i].name == name) return static_cast<int>(i);
    // insert succeeds only for a new name, so a per-frame call logs once.
    if (warn && warned_.insert(std::string(name)).second)
        logDebug("The animator of " + gameObject().name() + " has no parameter '" + std::string(name) +
                 "'; add it to the controller. The value was ignored.");
    return -1;
}

void Animator::setValue(const std::string_view name, const float value, const AnimatorParameterType type) {
    const int i = parameterIndex(name, true);
    if (i < 0) return;
    // The suffix keeps this warning apart from the missing-parameter one. The value is stored all
    // the same.
    if (controller_->parameters[i].type != type && warned_.insert(std::string(name) + "#type").second)
        logDebug("The animator parameter '" + std::string(name) + "' of " + gameObject().name() +
                 " was set as another type than it has.");
    values_[i] = value;
}

void Animator::setValue(const int id, const float value, const AnimatorParameterType type) {
    // An unchanged value returns before the type check, so setting the same value every frame
    // costs little.
    if (id < 0 || id >= static_cast<int>(values_.size()) || values_[id] == value) return;
    // The name overload does the once-only logging and still stores the value.
    if (controller_->parameters[id].type != type) return setValue(controller_->parameters[id].name, value, type);
    values_[id] = value;
}

void Animator::setFloat(const int id, const float value) { setValue(id, value, AnimatorParameterType::Float); }
void Animator::setInteger(const int id, const int value) {
    setValue(id, static_cast<float>(value), AnimatorParameterType::Int);
}
void Animator::setBool(const int id, const bool value) { setValue(id, value ? 1.0f : 0.0f, AnimatorParameterType::Bool); }
void Animator::setTrigger(const int id) { setValue(id, 1.0f, AnimatorParameterType::Trigger); }
float Animator::getFloat(const int id) const {
    return id >= 0 && id < static_cast<int>(values_.size()) ? values_[id] : 0.0f;
}

void Animator::setFloat(const std::string_view name, const float value) {
    setValue(name, value, AnimatorParameterType::Float);
}
void Animator::setInteger(const std::string_view name, const int value) {
    setValue(name, static_cast<float>(value), AnimatorParameterType::Int);
}
void Animator::setBool(const std::string_view name, const bool value) {
    setValue(name, value ? 1.0f : 0.0f, AnimatorParameterType::Bool);
}
void Animator::setTrigger(const std::string_view name) { setValue(name, 1.0f, AnimatorParameterType::Trigger); }
void Animator::resetTrigger(const std::string_view name) { setValue(name, 0.0f, AnimatorParameterType::Trigger); }

float Animator::getFloat(const std::string_view name) const {
    const int i = parameterIndex(name, true);
    return i < 0 ? 0.0f : values_[i];
}
int Animator::getInteger(const std::string_view name) const { return static_cast<int>(std::lround(getFloat(name))); }
bool Animator::getBool(const std::string_view name) const { return getFloat(name) != 0.0f; }
bool Animator::isTriggerSet(const std::string_view name) const { return getFloat(name) != 0.0f; }
bool Animator::hasParameter(const std::string_view name) const { return parameterIndex(name, false) >= 0; }

const AnimatorStateDesc* Animator::stateAt(const int layer, const int index) const {
    if (!controller_ || layer < 0 || layer >= static_cast<int>(controller_->layers.size())) return nullptr;
    const auto& states = controller_->layers[layer].states;
    return index >= 0 && index < static_cast<int>(states.size()) ? &states[index] : nullptr;
}

const Animator::LayerRun* Animator::run(const int layer) const {
    return layer >= 0 && layer < static_cast<int>(layers_.size()) ? &layers_[layer] : nullptr;
}

bool Animator::play(const std::string_view state, const int layer, const float normalizedTime) {
    // run checks the layer first; it also fails with no controller, since layers_ is empty then.
    const int target = run(layer) ? controller_->layers[layer].stateIndex(state) : -1;
    if (target < 0) {
        logDebug("The animator of " + gameObject().name() + " has no state '" + std::string(state) + "' on layer " +
                 std::to_string(layer) + "; it keeps playing '" + currentStateName(layer) + "'.");
        return false;
    }
    LayerRun& r = layers_[layer];
    // A negative start time means keep going if already there. During a fade it falls through,
    // dropping the fade and restarting the state at 0.
    if (normalizedTime < 0.0f && target == r.current && r.next < 0) return true;  // already playing
    r.current = target;
    r.time = std::max(0.0f, normalizedTime) * stateAt(layer, target)->clipLength;
    r.fresh = true;
    r.next = -1;
    return true;
}

bool Animator::crossFade(const std::string_view state, const float seconds, const int layer) {
    const int target = run(layer) ? controller_->layers[layer].stateIndex(state) : -1;
    if (target < 0) return play(state, layer);  // logs
    // Unlike play, this has no check for the current state, so fading to it starts it again from
    // 0.
    begin(layer, target, seconds);
    return true;
}

void Animator::begin(const int layer, const int target, const float duration) {
    LayerRun& r = layers_[layer];
    if (duration <= 0.0f || r.current < 0) {
        r.current = target;
        r.time = 0.0;
        r.fresh = true;
        r.next = -1;
        return;
    }
    // A fade already running is replaced: current stays the outgoing state and the half-blended
    // one is dropped.
    r.next = target;
    r.nextTime = 0.0;
    r.fadeElapsed = 0.0f;
    r.fadeDuration = duration;
}

bool Animator::conditionsHold(const AnimatorTransition& t, const ResolvedTransition& r) const {
    for (std::size_t k = 0; k < t.conditions.size(); ++k) {
        const auto& c = t.conditions[k];
        const int i = r.parameters[k];
        // An unknown parameter blocks its transition. With no conditions at all the loop is
        // skipped and the exit time alone decides.
        if (i < 0) return false;
        const float v = values_[i];
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If: ok = v != 0.0f; break;
            case ConditionMode::IfNot: ok = v == 0.0f; break;
            case ConditionMode::Greater: ok = v > c.threshold; break;
            case ConditionMode::Less: ok = v < c.threshold; break;
            // Exact comparison suits integers, which a float holds without rounding up to
            // 16777216.
            case ConditionMode::Equals: ok = v == c.threshold; break;
            case ConditionMode::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::consumeTriggers(const ResolvedTransition& r) {
    // Only triggers named by the chosen transition are cleared; others wait for one that uses
    // them.
    for (const int i : r.parameters)
        if (i >= 0 && controller_->parameters[i].type == AnimatorParameterType::Trigger) values_[i] = 0.0f;
}

void Animator::evaluate(const int layer, const double prevNormalized) {
    LayerRun& r = layers_[layer];
    const AnimatorLayerDesc& desc = controller_->layers[layer];
    const AnimatorStateDesc& current = desc.states[r.current];
    const double now = normalized(current, r.time);
    const std::vector<ResolvedTransition>& ids = resolved_[layer];
    // Any-state transitions are tried first, then those out of the current state.
    for (const int pass : {0, 1})
        for (std::size_t k = 0; k < desc.transitions.size(); ++k) {
            const AnimatorTransition& t = desc.transitions[k];
            const ResolvedTransition& id = ids[k];
            const bool any = id.from < 0 && t.from == AnimatorTransition::kAnyState;
            if ((pass == 0) != any) continue;
            if (!any && id.from != r.current) continue;
            const int target = id.to;
            if (target < 0) continue;
            // Otherwise a condition that stays true would keep restarting the state.
            if (any && target == r.current && !t.canTransitionToSelf) continue;
            if (!exitReached(t, prevNormalized, now) || !conditionsHold(t, id)) continue;
            // Triggers are spent only once every test has passed. The values are shared, so a
            // higher layer no longer sees them in this advance.
            consumeTriggers(id);
            begin(layer, target, t.duration);
            return;
        }
}

void Animator::update() { advance(Time::deltaTime()); }

void Animator::advance(const float seconds) {
    if (!controller_) return;
    const double dt = static_cast<double>(seconds) * speed;
    for (int l = 0; l < layerCount(); ++l) {
        LayerRun& r = layers_[l];
        const AnimatorStateDesc* current = stateAt(l, r.current);
        if (!current) continue;
        // A state just entered counts its exit times from before its first moment.
        const double prev = r.fresh ? -1e-9 : normalized(*current, r.time);
        // prev has to be taken before the time moves. From -1e-9, exit time 0 compares a floor of
        // at least 0 with -1 and passes on the first step.
        r.fresh = false;
        r.time += dt * current->speed;
        if (r.next >= 0) {
            r.nextTime += dt * stateAt(l, r.next)->speed;
            // Uses the animator's speed but not the state's: at speed 2 a 0.5 s fade takes 0.25 s.
            r.fadeElapsed += static_cast<float>(dt);
            // The margin covers rounding in the summed frame times.
            if (r.fadeElapsed >= r.fadeDuration - 1e-6f) {
                r.current = r.next;
                // The new state goes on from the time it reached while fading in, rather than from
                // 0.
                r.time = r.nextTime;
                r.next = -1;
            }
            // No transition is looked for while fading, nor on the frame the fade ends; triggers
            // set meanwhile stay set.
            continue;
        }
        evaluate(l, prev);
    }
}

float Animator::layerWeight(const int layer) const {
    const LayerRun* r = run(layer);
    return r ? r->weight : 0.0f;
}

void Animator::setLayerWeight(const int layer, const float weight) {
    // Layer 0 is refused, which keeps the base layer at the 1 set by setController.
    if (layer > 0 && layer < layerCount()) layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

const std::string& Animator::currentStateName(const int layer) const {
    const LayerRun* r = run(layer);
    const AnimatorStateDesc* s = r ? stateAt(layer, r->current) : nullptr;
    return s ? s->name : kNoState;
}

AnimatorStateInfo Animator::info(const int layer, const int index, const double time) const {
    const AnimatorStateDesc* s = stateAt(layer, index);
    if (!s) return {};
    // Loops are not wrapped: 2.5 means halfway through the third.
    return {s->name, s->clipLength, static_cast<float>(normalized(*s, time)), s->speed, s->loop};
}

float Animator::normalizedTime(const int layer) const { return currentStateInfo(layer).normalizedTime; }

AnimatorStateInfo Animator::currentStateInfo(const int layer) const {
    const LayerRun* r = run(layer);
    return r ? info(layer, r->current, r->time) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::nextStateInfo(const int layer) const {
    const LayerRun* r = run(layer);
    return r && r->next >= 0 ? info(layer, r->next, r->nextTime) : AnimatorStateInfo{};
}

bool Animator::isInTransition(const int layer) const {
    const LayerRun* r = run(layer);
    return r && r->next >= 0;
}

float Animator::transitionProgress(const int layer) const {
    const LayerRun* r = run(layer);
    if (!r || r->next < 0 || r->fadeDuration <= 0.0f) return 0.0f;
    return std::clamp(r->fadeElapsed / r->fadeDuration, 0.0f, 1.0f);
}

std::vector<AnimatorClipInfo> Animator::currentClipInfo(const int layer) const {
    const LayerRun* r = run(layer);
    const AnimatorStateDesc* s = r ? stateAt(layer, r->current) : nullptr;
    if (!s) return {};
    // A state without a clip name reports its own. At 0.1 s into a 0.4 s fade this weighs 0.75 and
    // the next clip 0.25.
    return {{s->clip.empty() ? s->name : s->clip, s->clipLength, 1.0f - transitionProgress(layer)}};
}

std::vector<AnimatorClipInfo> Animator::nextClipInfo(const int layer) const {
    const LayerRun* r = run(layer);
    // Outside a fade next is negative, stateAt finds nothing and the list is empty.
    const AnimatorStateDesc* s = r ? stateAt(layer, r->next) : nullptr;
    if (!s) return {};
    return {{s->clip.empty() ? s->name : s->clip, s->clipLength, transitionProgress(layer)}};
}

const Animator* drivingAnimator(const GameObject& object) {
    // An animator without a controller does not end the search.
    for (const GameObject* o = &object; o; o = o->parent())
        if (const Animator* a = o->getComponent<Animator>(); a && a->controller()) return a;
    return nullptr;
}

}  // namespace apex
