/*
 * Turns a lid by its Animator's bool "Open": waking sets up the flag and remembers the shut
 * rotation, then each update moves an opening fraction towards the flag's side and poses the lid
 * from it.
 */
#include "content/ChestLid.h"

#include <algorithm>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"

namespace apex::content {

void ChestLid::awake() {
    static const std::shared_ptr<const AnimatorController> states = [] {
        auto c = std::make_shared<AnimatorController>();
        c->addParameter("Open", AnimatorParameterType::Bool);
        c->addState("Shut", 1.0f);
        return c;
    }();
    Animator* a = gameObject().getComponent<Animator>();
    if (!a) a = &gameObject().addComponent<Animator>();
    a->setController(states);
    shut_ = transform().localRotation;
}

void ChestLid::update() {
    const Animator* a = gameObject().getComponent<Animator>();
    const bool open = a && a->getBool("Open");
    // At 0.6 seconds a frame of 0.03 gives a step of 0.05, or 5.5 of 110 degrees. Zero or negative
    // seconds swings the lid fully in one frame.
    const float step = seconds > 0.0f ? Time::deltaTime() / seconds : 1.0f;
    const float was = opened_;
    opened_ = std::clamp(opened_ + (open ? step : -step), 0.0f, 1.0f);
    if (opened_ == was) return;
    transform().localRotation = shut_ * glm::angleAxis(glm::radians(openAngle * opened_), glm::vec3(1, 0, 0));
}

}  // namespace apex::content
