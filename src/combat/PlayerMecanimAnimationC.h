#pragma once
// Drives the player animal's state-machine animator: the walk parameters follow the
// sticks while it is on the ground, the hurt flag follows the attack controller's flinch,
// "R" flips between walking and running, and the attack controller, the abnormal statuses
// and the special attack ask it to play states by name (combo steps, casts, hurt, stun).

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace apex {
class Animator;
class CharacterController;
}  // namespace apex

namespace apex::combat {

class PlayerMecanimAnimationC final : public Component {
public:
    Handle<GameObject> player;
    Handle<GameObject> mainModel;
    Handle<Animator> animator;
    Handle<CharacterController> controller;
    std::string moveHorizontalState = "horizontal";
    std::string moveVerticalState = "vertical";
    std::string jumpState = "jump";
    std::string hurtState = "hurt";
    bool attacking = false;
    bool flinch = false;
    static inline bool isRunning = false;

    void describe(FieldList& fields) override;
    void start() override;
    void update() override;

    // Leaves a jump before an attack state: "jump" is cleared, then the state plays.
    void AttackAnimation(const std::string& anim);
    void PlayAnim(const std::string& anim);
    void SetWeaponType(int val, const std::string& idle);
    void RunOrWalk();
};

}  // namespace apex::combat
