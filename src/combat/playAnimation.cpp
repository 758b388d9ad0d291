#include "combat/playAnimation.h"

#include <memory>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace apex::combat {

void playAnimation::start() {
    anim = gameObject().getComponent<Animator>();
    // A bare animator (a model put in the scene only to stand there) gets a controller
    // holding just the standing state.
    if (Animator* animator = anim.get(); animator && !animator->controller()) {
        auto c = std::make_shared<AnimatorController>();
        c->addState(std::string(kStandState), 1.0f);
        animator->setController(c);
    }
}

void playAnimation::update() {
    if (Animator* animator = anim.get()) animator->play(kStandState);
}

}  // namespace apex::combat
