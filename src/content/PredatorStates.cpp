/*
 * Gives an object its Animator and a controller built in code. Waking finds or adds the Animator,
 * then hands it the one controller that all these animals share. Attacks and the other one-off
 * moves have no transition leading in, so they start when played by name; death and revival also
 * answer to triggers.
 */
#include "content/PredatorStates.h"

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"

namespace apex::content {
namespace {

constexpr const char* kLocomotion = "Locomotion";

// The static is filled on the first call and handed out as const, so a change to a state here
// reaches all animals at once.
std::shared_ptr<const AnimatorController> predatorStates() {
    static const std::shared_ptr<const AnimatorController> states = [] {
        auto c = std::make_shared<AnimatorController>();
        for (const char* axis : {"horizontal", "vertical"}) c->addParameter(axis, AnimatorParameterType::Float);
        for (const char* flag : {"isRunning", "Eat", "Swiming", "hurt", "jump"})
            c->addParameter(flag, AnimatorParameterType::Bool);
        c->addParameter("weaponType", AnimatorParameterType::Int);
        c->addParameter("isDead", AnimatorParameterType::Trigger);
        c->addParameter("Revive", AnimatorParameterType::Trigger);
        // Walking, running, eating and swimming show through the parameters of this state.
        c->addState(kLocomotion, 1.0f);
        // One-off moves return to it when they have played.
        struct OneOff {
            const char* name;
            float seconds;
        };
        for (const OneOff& move : {OneOff{"Attack1", 0.55f}, OneOff{"Attack2", 0.55f}, OneOff{"Attack3", 0.7f},
                                   OneOff{"Cast", 0.6f}, OneOff{"Hurt", 0.45f}, OneOff{"Roar", 1.5f},
                                   OneOff{"jump", 0.8f}, OneOff{"Special", 1.2f}, OneOff{"Revive", 1.2f}}) {
            c->addState(move.name, move.seconds, false);
            c->addTransition(move.name, kLocomotion).afterExitTime(0.95f).over(0.15f);
        }
        // Death has no transition back to locomotion. The Revive trigger leads out of it, and
        // Revive, being a one-off above, then returns to walking.
        c->addState("Death", 1.5f, false);
        c->addAnyStateTransition("Death").when("isDead").over(0.15f);
        c->addAnyStateTransition("Revive").when("Revive").over(0.2f);
        return c;
    }();
    return states;
}

}  // namespace

void PredatorStates::awake() {
    Animator* a = gameObject().getComponent<Animator>();
    // An Animator already on the object is kept, but its controller is replaced.
    if (!a) a = &gameObject().addComponent<Animator>();
    a->setController(predatorStates());
}

}  // namespace apex::content
