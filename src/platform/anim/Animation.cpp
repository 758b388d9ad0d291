/*
 * Plays named clips in layers and works out how much of the pose each one gets. Clips become
 * states in states_, and the play calls only set flags, weights and fade targets there; advance,
 * run once per update, moves the times, finishes fades, stops ended clips and then starts queued
 * ones whose layer is free. weights turns the result into shares for blending and changes nothing.
 * The queue holds names, which are looked up again when their turn comes.
 */
#include "platform/anim/Animation.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace apex {

AnimationState& Animation::addClip(const AnimationClip& c) {
    if (AnimationState* s = state(c.name)) {
        // Time, weight, layer and any running fade stay as they are, so a playing clip can be
        // swapped without a restart.
        s->clip_ = c;
        s->wrapMode = c.wrapMode;
        return *s;
    }
    return states_.emplace_back(c);
}

AnimationState& Animation::addClip(std::string name, const float length, const WrapMode wrap) {
    return addClip(AnimationClip{std::move(name), length, wrap});
}

AnimationState* Animation::state(const std::string_view name) {
    for (auto& s : states_)
        if (s.name() == name) return &s;
    return nullptr;
}

const AnimationState* Animation::state(const std::string_view name) const {
    for (const auto& s : states_)
        if (s.name() == name) return &s;
    return nullptr;
}

AnimationState* Animation::require(const std::string_view name) {
    AnimationState* s = state(name);
    // The default clip is added on demand, so it can be played before start has run.
    if (!s && (clip.name == name) && !clip.empty()) s = &addClip(clip);
    if (!s)
        logDebug("The animation of " + gameObject().name() + " has no clip '" + std::string(name) +
                 "'; add it to the animation. Nothing was played.");
    return s;
}

void Animation::stopState(AnimationState& s) {
    s.enabled = false;
    s.time = 0.0f;
    s.weight = 0.0f;
    s.fadeTarget_ = -1.0f;
}

bool Animation::play() {
    if (clip.empty()) return false;
    return play(clip.name);
}

bool Animation::play(const std::string_view name) {
    AnimationState* s = require(name);
    if (!s) return false;
    for (auto& other : states_)
        if (&other != s && other.layer == s->layer && other.enabled) stopState(other);
    // The time is left alone: stopState already put a stopped clip at 0, and a running one carries
    // on at full weight.
    s->enabled = true;
    s->weight = 1.0f;
    s->fadeTarget_ = -1.0f;
    return true;
}

bool Animation::crossFade(const std::string_view name, const float fadeLength) {
    if (fadeLength <= 0.0f) return play(name);
    AnimationState* s = require(name);
    if (!s) return false;
    const float rate = 1.0f / fadeLength;
    for (auto& other : states_)
        if (&other != s && other.layer == s->layer && other.enabled) {
            other.fadeTarget_ = 0.0f;
            other.fadeRate_ = rate;
        }
    // A clip already playing, even one fading out, keeps its time and weight. With a fade of 0.5 s
    // the rate is 2 per second, so one at weight 0.4 is at 1 after 0.3 s.
    if (!s->enabled) {
        s->enabled = true;
        s->time = 0.0f;
        s->weight = 0.0f;
    }
    s->fadeTarget_ = 1.0f;
    s->fadeRate_ = rate;
    return true;
}

bool Animation::playQueued(const std::string_view name, const QueueMode mode) {
    AnimationState* s = require(name);
    if (!s) return false;
    if (mode == QueueMode::PlayNow || !othersPlaying(*s)) return play(name);
    queue_.emplace_back(name);
    return true;
}

void Animation::stop() {
    for (auto& s : states_) stopState(s);
    // Otherwise the next advance would find the layers free and start the queued clips.
    queue_.clear();
}

void Animation::stop(const std::string_view name) {
    if (AnimationState* s = state(name)) stopState(*s);
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

bool Animation::isPlaying(const std::string_view name) const {
    const AnimationState* s = state(name);
    return s && s->enabled;
}

bool Animation::othersPlaying(const AnimationState& s) const {
    for (const auto& other : states_)
        if (&other != &s && other.layer == s.layer && other.enabled) return true;
    return false;
}

void describeAnimationClip(FieldList& fields, AnimationClip& clip) {
    fields.add("name", clip.name);
    fields.add("length", clip.length);
    fields.addEnum("wrapMode", clip.wrapMode, {"Default", "Once", "Loop", "PingPong", "ClampForever"});
}

const Animation* drawnAnimation(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (const Animation* a = o->getComponent<Animation>()) return a;
    return nullptr;
}

void Animation::describe(FieldList& fields) {
    fields.addRecord("clip", clip, describeAnimationClip);
    fields.addRecords("clips", clips, describeAnimationClip);
    fields.add("playAutomatically", playAutomatically);
    fields.addEnum("wrapMode", wrapMode, {"Default", "Once", "Loop", "PingPong", "ClampForever"});
}

// Before anything starts, so a component that plays a clip by name at its start finds it.
void Animation::awake() {
    for (const AnimationClip& c : clips)
        if (!c.empty()) addClip(c);
}

void Animation::start() {
    if (!clip.empty() && !state(clip.name)) addClip(clip);
    // A clip that another component started earlier is left playing.
    if (playAutomatically && !clip.empty() && !isPlaying()) play(clip.name);
}

void Animation::update() { advance(Time::deltaTime()); }

void Animation::advance(const float seconds) {
    for (auto& s : states_) {
        if (!s.enabled) continue;
        s.time += seconds * s.speed;
        if (s.fadeTarget_ >= 0.0f) {
            const float step = s.fadeRate_ * seconds;
            // min and max keep a large step from overshooting: at rate 4 and 0.1 s a frame, a fade
            // in goes 0.4, 0.8, 1.
            if (s.weight < s.fadeTarget_) s.weight = std::min(s.fadeTarget_, s.weight + step);
            else s.weight = std::max(s.fadeTarget_, s.weight - step);
            // Frame-sized steps do not add up to exactly 1; a fade that is a hair short is done.
            if (std::fabs(s.weight - s.fadeTarget_) < 1e-4f) {
                s.weight = s.fadeTarget_;
                const bool out = s.fadeTarget_ == 0.0f;
                s.fadeTarget_ = -1.0f;
                if (out) {
                    stopState(s);
                    continue;
                }
            }
        }
        const WrapMode w = resolvedWrap(s);
        // Other modes keep the state enabled past its end and so hold the layer against queued
        // clips.
        if ((w == WrapMode::Once) && s.length() >= 0.0f && s.time >= s.length()) stopState(s);
    }
    // Queued clips start in the order they were queued, once their layer is free.
    for (std::size_t i = 0; i < queue_.size();) {
        AnimationState* s = state(queue_[i]);
        if (!s) {
            queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A blocked entry is passed over, so one for another layer can start before it. An entry
        // started here blocks later ones for other clips of its layer in the same pass.
        if (othersPlaying(*s)) {
            ++i;
            continue;
        }
        // Copied first, as erasing the entry destroys the string. The rewind is needed because
        // play does not rewind a clip that is still running.
        const std::string name = queue_[i];
        queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(i));
        s->time = 0.0f;
        play(name);
    }
}

std::vector<AnimationWeight> Animation::weights() const {
    std::vector<AnimationWeight> out;
    std::map<int, float, std::greater<>> layerTotal;
    for (const auto& s : states_)
        if (s.enabled && s.mixingTransforms().empty()) layerTotal[s.layer] += s.weight;
    // From the top layer down, each layer takes what it needs of what is left.
    std::map<int, float> share;
    float remaining = 1.0f;
    for (const auto& [layer, total] : layerTotal) {
        // Example: if layer 5 totals 0.6 and layer 0 has two clips at 0.5, layer 5 takes 0.6, 0.4
        // is left, and each lower clip ends at 0.2. A layer totalling 2 takes at most 1, so its
        // clips are at least halved.
        const float take = std::min(total, remaining);
        share[layer] = total > 0.0f ? take / total : 0.0f;
        remaining -= take;
    }
    for (const auto& s : states_) {
        if (!s.enabled) continue;
        AnimationWeight w;
        w.name = s.name();
        w.layer = s.layer;
        w.sampleTime = s.sampleTime(resolvedWrap(s));
        w.normalizedTime = s.normalizedTime();
        w.weight = s.weight;
        w.partial = !s.mixingTransforms().empty();
        // Partial clips were left out of the totals, so they take nothing from the full-body ones
        // and are only capped at 1.
        w.effectiveWeight = w.partial ? std::min(1.0f, s.weight) : s.weight * share[s.layer];
        out.push_back(std::move(w));
    }
    return out;
}

}  // namespace apex
