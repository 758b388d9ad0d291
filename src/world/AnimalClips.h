#pragma once
// How the animal AIs move an animal's body: legacy clips on its model, or the bools of its
// state machine. Each component binds one at start; asking for what already plays costs
// nothing, so the per-frame rules can ask every frame.

#include <string>

#include "platform/core/Object.h"

namespace apex {
class Animation;
class Animator;
class AnimatorController;
class GameObject;
}  // namespace apex

namespace apex::world {

class AnimalClips {
public:
    static constexpr float kFade = 0.2f;

    void bind(const GameObject* model, Animator* animator, bool useMecanim);

    bool useMecanim() const { return useMecanim_; }
    Animation* legacy() const;
    Animator* animator() const;

    // Legacy only: cross-fades to the clip unless it is already the one faded in.
    void crossFade(const std::string& clip, float fade = kFade);
    // At once, from its start: the legacy clip, or the state of that name.
    void play(const std::string& clip);
    // At once, unless it is already the clip playing (then it plays on undisturbed).
    void switchTo(const std::string& clip);
    // The state machine's "run", "walk" and "hurt" bools (nothing for legacy clips).
    void setRun(bool value) const;
    void setWalk(bool value) const;
    void setHurt(bool value) const;
    // Puts a legacy clip on its own layer, so other clips do not fade it out.
    void setLayer(const std::string& clip, int layer) const;

private:
    Animator* boolsOf() const;

    Handle<Animation> legacy_;
    Handle<Animator> animator_;
    bool useMecanim_ = false;
    mutable const AnimatorController* resolvedFor_ = nullptr;
    mutable int run_ = -1, walk_ = -1, hurt_ = -1;
    std::string faded_;  // the legacy clip last cross-faded in
};

}  // namespace apex::world
