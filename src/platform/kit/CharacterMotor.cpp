/*
 * Moves a character one step per frame: input is fed in, a jump and gravity set the vertical
 * speed, the controller moves, and its collision flags tell what was touched. Ground contact from
 * one step decides whether the next may jump. Move and jump input is cleared after each update, so
 * it has to be given anew every frame.
 */
#include "platform/kit/CharacterMotor.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/kit/PlayerInputController.h"
#include "platform/physics/CharacterController.h"

namespace apex {

void CharacterMotor::describe(FieldList& fields) {
    fields.add("canControl", canControl);
    fields.add("gravity", gravity);
    fields.add("maxFallSpeed", maxFallSpeed);
    fields.add("walkSpeed", walkSpeed);
    fields.add("runSpeed", runSpeed);
    fields.add("jumpSpeed", jumpSpeed);
    fields.add("canDoubleJump", canDoubleJump);
    fields.add("running", running);
    fields.add("turnSpeed", turnSpeed);
}

void CharacterMotor::start() {
    controller_ = gameObject().getComponent<CharacterController>();
    input_ = gameObject().getComponent<PlayerInputController>();
}

float CharacterMotor::fall(const float verticalSpeed, const float g, const float maxFall, const float dt) {
    // Up is positive, so the limit is a floor: from 0 with g 20 and dt 0.1 the result is -2, and
    // it goes no lower than -maxFall.
    return std::max(verticalSpeed - g * dt, -maxFall);
}

void CharacterMotor::update() {
    if (PlayerInputController* input = input_.get(); input && input->enabled()) input->feed(*this);
    CharacterController* controller = controller_.get();
    const float dt = Time::deltaTime();
    if (!controller || dt <= 0.0f) {
        // Input is dropped even when no step is made, so a jump asked for during a pause does not
        // fire later.
        inputMoveDirection = glm::vec3(0.0f);
        inputJump = false;
        return;
    }
    glm::vec3 wish(inputMoveDirection.x, 0.0f, inputMoveDirection.z);
    const float len = glm::length(wish);
    // Shortens diagonals, so (1, 1) moves no faster than (1, 0); shorter input keeps its length
    // for slower movement.
    if (len > 1.0f) wish /= len;
    if (!canControl) wish = glm::vec3(0.0f);

    if (canControl && inputJump) {
        if (grounded_) {
            verticalSpeed_ = jumpSpeed;
            jumps_ = 1;
        } else if (canDoubleJump && jumps_ == 1) {
            verticalSpeed_ = jumpSpeed;
            jumps_ = 2;
        }
    }
    // Runs on the ground and without control too; the slight downward speed it leaves is what the
    // landing test below looks for.
    verticalSpeed_ = fall(verticalSpeed_, gravity, maxFallSpeed, dt);

    horizontal_ = wish * (running ? runSpeed : walkSpeed);
    const CollisionFlags flags = controller->move((horizontal_ + glm::vec3(0.0f, verticalSpeed_, 0.0f)) * dt);
    grounded_ = hasFlag(flags, CollisionFlags::Below);
    // Standing: the next step starts from rest, so walking off a ledge falls from 0.
    if (grounded_ && verticalSpeed_ < 0.0f) {
        verticalSpeed_ = 0.0f;
        jumps_ = 0;
    }
    if (hasFlag(flags, CollisionFlags::Above) && verticalSpeed_ > 0.0f) verticalSpeed_ = 0.0f;

    if (turnSpeed > 0.0f && glm::dot(wish, wish) > 1e-4f) {
        const glm::quat want = glm::quatLookAt(glm::normalize(wish), glm::vec3(0, 1, 0));
        const glm::quat now = transform().rotation();
        // A quaternion and its negative are the same rotation, hence abs; min keeps rounding from
        // pushing acos out of range.
        const float angle = glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(now, want)))));
        // The share of the turn allowed this frame: at 360 degrees a second and dt 0.05, 18 of 90
        // degrees gives 0.2. A tiny angle snaps, which avoids dividing by zero.
        const float t = angle <= 1e-3f ? 1.0f : std::min(1.0f, turnSpeed * dt / angle);
        transform().setRotation(glm::slerp(now, want, t));
    }
    inputMoveDirection = glm::vec3(0.0f);
    inputJump = false;
}

}  // namespace apex
