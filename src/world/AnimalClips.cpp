/*
 * Drives a body through the two handles set by bind(). crossFade(), switchTo() and setLayer() work
 * on the legacy animation, the bool setters on the animator, and play() chooses by useMecanim_.
 * crossFade() and switchTo() share faded_, the clip last started by either, to skip repeated
 * requests; the setters share the parameter ids that boolsOf() caches for the current controller.
 */
#include "world/AnimalClips.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace apex::world {

void AnimalClips::bind(const GameObject* model, Animator* animator, const bool useMecanim) {
    useMecanim_ = useMecanim;
    legacy_ = model ? model->getComponent<Animation>() : nullptr;
    animator_ = animator;
    // Dropping the remembered controller makes boolsOf() look the ids up again for the newly bound
    // animator once it has a controller.
    resolvedFor_ = nullptr;
    faded_.clear();
}

// The controller may be handed to the animator after the AI started (the motion file does
// so): the bools are looked up again whenever it changes. A bool the controller lacks stays
// -1 and is never set.
Animator* AnimalClips::boolsOf() const {
    Animator* animator = animator_.get();
    if (!animator) return nullptr;
    if (animator->controller() != resolvedFor_) {
        resolvedFor_ = animator->controller();
        const auto id = [&](const char* name) { return animator->hasParameter(name) ? animator->parameterId(name) : -1; };
        run_ = resolvedFor_ ? id("run") : -1;
        walk_ = resolvedFor_ ? id("walk") : -1;
        hurt_ = resolvedFor_ ? id("hurt") : -1;
    }
    return animator;
}

Animation* AnimalClips::legacy() const { return legacy_.get(); }
Animator* AnimalClips::animator() const { return animator_.get(); }

void AnimalClips::crossFade(const std::string& clip, const float fade) {
    if (clip.empty()) return;
    Animation* legacy = legacy_.get();
    if (!legacy) return;
    // Both tests matter: faded_ still names a clip after it has ended, and such a clip has to be
    // started again.
    if (clip == faded_ && legacy->isPlaying(clip)) return;
    // A refused fade leaves faded_ as it was, so the next call tries again.
    if (legacy->crossFade(clip, fade)) faded_ = clip;
}

void AnimalClips::play(const std::string& clip) {
    if (clip.empty()) return;
    // This clip starts outside the record. If faded_ kept an idle clip that was still playing, a
    // later crossFade() back to idle would be skipped.
    faded_.clear();
    if (useMecanim_) {
        if (Animator* animator = animator_.get()) animator->play(clip, 0, 0.0f);
        return;
    }
    if (Animation* legacy = legacy_.get()) {
        // Rewinding first makes a clip that is already running start over.
        if (AnimationState* state = legacy->state(clip)) state->time = 0.0f;
        legacy->play(clip);
    }
}

void AnimalClips::switchTo(const std::string& clip) {
    if (clip.empty()) return;
    Animation* legacy = legacy_.get();
    if (!legacy || (clip == faded_ && legacy->isPlaying(clip))) return;
    if (legacy->play(clip)) faded_ = clip;
}

void AnimalClips::setRun(const bool value) const {
    if (Animator* animator = boolsOf(); animator && run_ >= 0) animator->setBool(run_, value);
}
void AnimalClips::setWalk(const bool value) const {
    if (Animator* animator = boolsOf(); animator && walk_ >= 0) animator->setBool(walk_, value);
}
void AnimalClips::setHurt(const bool value) const {
    if (Animator* animator = boolsOf(); animator && hurt_ >= 0) animator->setBool(hurt_, value);
}

void AnimalClips::setLayer(const std::string& clip, const int layer) const {
    if (clip.empty()) return;
    if (Animation* legacy = legacy_.get())
        if (AnimationState* state = legacy->state(clip)) state->layer = layer;
}

}  // namespace apex::world
