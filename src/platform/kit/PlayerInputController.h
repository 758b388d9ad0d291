#pragma once
// The player's sticks and keys, turned into what the character motor on the same object
// should do: "Horizontal" and "Vertical" walk relative to where the camera looks, the
// "Jump" axis jumps, and the run key switches between walking and running. The motor
// asks for this at the start of its own step, so the two never run out of order.

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace apex {

class CharacterMotor;
class GameObject;

class PlayerInputController final : public Component {
public:
    // The view that "forward" means; the scene's main camera when empty.
    Handle<GameObject> cameraObject;
    // Pressing it flips the motor between walking and running; empty: the game sets
    // the motor's `running` itself.
    std::string runKey = "R";
    float deadZone = 0.1f;

    void describe(FieldList& fields) override;
    // Writes this frame's wish into the motor.
    void feed(CharacterMotor& motor);

    // The walk direction in the world for a stick reading, seen from a camera looking
    // along `cameraForward`: up on the stick walks where the camera looks, flat on the ground.
    static glm::vec3 worldDirection(glm::vec2 stick, const glm::vec3& cameraForward);

private:
    bool jumpHeld_ = false;
};

}  // namespace apex
