/*
 * Reads the input once per feed() call, turns the stick by the camera's heading on the ground and
 * writes the result into the motor. `jumpHeld_` is carried from call to call to find the moment of
 * a press.
 */
#include "platform/kit/PlayerInputController.h"

#include <cmath>

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/render/Camera.h"

namespace apex {

void PlayerInputController::describe(FieldList& fields) {
    fields.add("cameraObject", cameraObject);
    fields.add("runKey", runKey);
    fields.add("deadZone", deadZone);
}

glm::vec3 PlayerInputController::worldDirection(const glm::vec2 stick, const glm::vec3& cameraForward) {
    glm::vec3 forward(cameraForward.x, 0.0f, cameraForward.z);
    // Looking straight down there is no "forward" on the ground: the world's -Z stands in.
    forward = glm::dot(forward, forward) < 1e-8f ? glm::vec3(0, 0, -1) : glm::normalize(forward);
    // Forward turned a quarter to the right: (0, 0, -1) gives (1, 0, 0).
    const glm::vec3 right(-forward.z, 0.0f, forward.x);
    glm::vec3 d = forward * stick.y + right * stick.x;
    const float len = glm::length(d);
    // Only longer vectors are cut, so a diagonal walks no faster than a straight push, while a
    // half-pushed stick keeps its half length.
    return len > 1.0f ? d / len : d;
}

void PlayerInputController::feed(CharacterMotor& motor) {
    if (!runKey.empty() && Input::getKeyDown(runKey)) motor.running = !motor.running;
    glm::vec2 stick(Input::getAxis("Horizontal"), Input::getAxis("Vertical"));
    if (glm::length(stick) < deadZone) stick = glm::vec2(0.0f);
    glm::vec3 forward(0, 0, -1);
    if (GameObject* cam = cameraObject.get()) forward = cam->transform().forward();
    else if (Camera* main = Camera::main()) forward = main->transform().forward();
    motor.inputMoveDirection = worldDirection(stick, forward);
    const bool jump = std::abs(Input::getAxis("Jump")) > 0.0f;
    // True only on the call where the axis leaves zero, so holding jump does not repeat it.
    motor.inputJump = jump && !jumpHeld_;
    jumpHeld_ = jump;
}

}  // namespace apex
