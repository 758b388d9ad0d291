#include "content/AnimalStates.h"

#include <memory>

#include "combat/StatusC.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "world/MyPatrollingAIScript.h"

namespace apex::content {
namespace {

constexpr const char* kDeath = "Death";

// One description for every wild animal: the body's drawing maps "Locomotion" to the walk,
// run, eat and swim clips by the flags, "Death" to the species' death clip, "Attack1" to
// "Attack3" to its attacks, "Hurt" to its reel and "Skill" to its skill.
std::shared_ptr<const AnimatorController> wildAnimalStates() {
    static const std::shared_ptr<const AnimatorController> states = [] {
        auto c = std::make_shared<AnimatorController>();
        c->addParameter("walk", AnimatorParameterType::Bool);
        c->addParameter("run", AnimatorParameterType::Bool);
        c->addParameter("Eat", AnimatorParameterType::Bool);
        c->addParameter("Swiming", AnimatorParameterType::Bool);
        c->addParameter("hurt", AnimatorParameterType::Bool);
        c->addParameter("isDead", AnimatorParameterType::Trigger);
        c->addState("Locomotion", 1.0f);
        c->addState(kDeath, 1.5f, false);
        // A fighting animal's strikes and its reel from a hit play once and go back to its
        // legs; the drawing shows each species' own attack clips under these names.
        for (const char* strike : {"Attack1", "Attack2", "Attack3"}) {
            c->addState(strike, 0.9f, false);
            c->addTransition(strike, "Locomotion").afterExitTime(0.95f).over(0.15f);
        }
        c->addState("Hurt", 0.45f, false);
        c->addTransition("Hurt", "Locomotion").afterExitTime(0.9f).over(0.1f);
        // A monster skill (the polar bear's frost roar) plays once the same way.
        c->addState("Skill", 0.8f, false);
        c->addTransition("Skill", "Locomotion").afterExitTime(0.95f).over(0.15f);
        c->addAnyStateTransition(kDeath).when("isDead").over(0.15f);
        return c;
    }();
    return states;
}

}  // namespace

void AnimalStates::start() {
    GameObject* body = gameObject().findChild("Body");
    if (!body) {
        logDebug(gameObject().path() + " has no built body for its states to drive.");
        return;
    }
    // An animal whose AI drives its own Animator (the clan) keeps the states there, and the
    // body draws them from above; otherwise the body carries them.
    Animator* a = gameObject().getComponent<Animator>();
    if (!a) a = body->getComponent<Animator>();
    if (!a) a = &body->addComponent<Animator>();
    a->setController(wildAnimalStates());
    animator_ = Handle<Animator>(*a);
    own_ = Handle<Animator>(gameObject().getComponent<Animator>());
    status_ = Handle<combat::StatusC>(gameObject().getComponent<combat::StatusC>());
    roam_ = Handle<world::MyPatrollingAIScript>(gameObject().getComponent<world::MyPatrollingAIScript>());
    if (dead) {
        a->play(kDeath, 0, 0.0f);
        deathShown_ = true;
    }
}

void AnimalStates::update() {
    Animator* a = animator_.get();
    if (!a || deathShown_) return;
    const combat::StatusC* status = status_.get();
    const Animator* own = own_.get();
    if (own && own->controller() && own->controller() != deadFor_) {
        deadFor_ = own->controller();
        deadId_ = own->parameterId("isDead");
    }
    if ((status && status->dead) || (own && own->controller() && deadId_ >= 0 && own->getBool(deadId_))) {
        a->setBool("walk", false);
        a->setTrigger("isDead");
        deathShown_ = true;
        return;
    }
    if (!followRoaming) return;
    const world::MyPatrollingAIScript* roam = roam_.get();
    if (a->controller() != walkFor_) {
        walkFor_ = a->controller();
        walkId_ = a->parameterId("walk");
    }
    a->setBool(walkId_, roam && roam->enabled() && roam->state > 0 && !roam->freeze);
}

}  // namespace apex::content
