/*
 * Spins the object about its vertical axis at one of two speeds, asking the animator for its
 * current state on each update, so the fast swing needs no timer here and an object without an
 * Animator simply keeps the idle speed.
 */
#include "shop/PlatformTurn.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace apex::shop {

void PlatformTurn::describe(FieldList& fields) {
    fields.add("idleDegreesPerSecond", idleDegreesPerSecond);
    fields.add("moveDegreesPerSecond", moveDegreesPerSecond);
}

std::shared_ptr<const AnimatorController> PlatformTurn::controller() {
    auto c = std::make_shared<AnimatorController>();
    c->addState("Idle", 1.0f);
    c->addState("Move", 0.5f, false);
    c->addTransition("Move", "Idle").afterExitTime(1.0f).over(0.1f);
    return c;
}

void PlatformTurn::update() {
    const Animator* animator = gameObject().getComponent<Animator>();
    const bool moving = animator && animator->currentStateName() == "Move";
    const float speed = moving ? moveDegreesPerSecond : idleDegreesPerSecond;
    // Scaled by frame time to keep the speed independent of the frame rate: at 360 degrees per
    // second, a 0.02 s frame turns 7.2 degrees.
    transform().rotate({0.0f, speed * Time::deltaTime(), 0.0f});
}

}  // namespace apex::shop
