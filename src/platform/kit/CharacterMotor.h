#pragma once
// Walks a character with its CharacterController: the wanted direction comes from the
// input controller (the player) or from code (animals), and the motor adds its own
// gravity and fall cap, so water can switch falling off for one animal while the world's
// gravity still pulls every loose crate.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace apex {

class CharacterController;
class PlayerInputController;

class CharacterMotor final : public Component {
public:
    // False: the character does not steer or jump (attacks, obstacles, cut-aways); it
    // still falls.
    bool canControl = true;
    float gravity = 10.0f;        // units per second squared, downwards
    float maxFallSpeed = 20.0f;   // units per second
    float walkSpeed = 4.0f;
    float runSpeed = 8.0f;
    float jumpSpeed = 6.0f;       // upward speed a jump starts with
    bool canDoubleJump = false;   // a second jump in the air (the status's hidden ability)
    bool running = false;
    // Turn the character towards where it walks, in degrees per second (0: never turn).
    float turnSpeed = 720.0f;

    // What the character is asked to do this frame; cleared after each move.
    glm::vec3 inputMoveDirection{0.0f};  // world space, length up to 1
    bool inputJump = false;

    void describe(FieldList& fields) override;
    void start() override;
    void update() override;

    // One step of the motor's own fall: the new vertical speed after `dt` seconds.
    static float fall(float verticalSpeed, float gravity, float maxFallSpeed, float dt);

    float verticalSpeed() const { return verticalSpeed_; }
    bool grounded() const { return grounded_; }
    // What the character moved by per second in its last step, ground plane only.
    glm::vec3 horizontalVelocity() const { return horizontal_; }
    int jumpsSinceGround() const { return jumps_; }

private:
    Handle<CharacterController> controller_;
    Handle<PlayerInputController> input_;
    float verticalSpeed_ = 0.0f;
    bool grounded_ = false;
    int jumps_ = 0;
    glm::vec3 horizontal_{0.0f};
};

}  // namespace apex
