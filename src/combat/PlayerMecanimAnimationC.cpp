/*
 * Feeds an Animator from two sources each frame: the attack controller's casting and flinch flags,
 * and the player's input. The flags are copied first, because they decide whether input is read at
 * all in that frame. Other components can also ask for a state by name, and those requests go
 * straight to the animator without checking the flags.
 */
#include "combat/PlayerMecanimAnimationC.h"

#include "combat/AttackTriggerC.h"
#include "platform/anim/Animator.h"
#include "platform/core/Fields.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "world/GlobalConditionC.h"

namespace apex::combat {

void PlayerMecanimAnimationC::describe(FieldList& fields) {
    fields.add("player", player);
    fields.add("mainModel", mainModel);
    fields.add("animator", animator);
    fields.add("controller", controller);
    fields.add("moveHorizontalState", moveHorizontalState);
    fields.add("moveVerticalState", moveVerticalState);
    fields.add("jumpState", jumpState);
    fields.add("hurtState", hurtState);
    fields.add("attacking", attacking);
    fields.add("flinch", flinch);
}

// The player and model are settled first because the collider and animator are looked up on them;
// handles already set are left alone. The run flag is static and would otherwise carry over from
// an earlier character.
void PlayerMecanimAnimationC::start() {
    if (!player) player = &gameObject();
    AttackTriggerC* attack = gameObject().getComponent<AttackTriggerC>();
    if (!mainModel) mainModel = attack && attack->mainModel ? attack->mainModel.get() : &gameObject();
    if (!animator) animator = mainModel->getComponent<Animator>();
    if (!controller) controller = player->getComponent<CharacterController>();
    if (attack) attack->useMecanim = true;
    isRunning = false;
}

void PlayerMecanimAnimationC::update() {
    Animator* anim = animator.get();
    if (const AttackTriggerC* attack = gameObject().getComponent<AttackTriggerC>()) {
        attacking = attack->isCasting;
        flinch = attack->flinch;
    }
    // Sent before the early return below, so the animator learns of a flinch starting or ending
    // even while input is ignored.
    if (anim) anim->setBool(hurtState, flinch);
    // The walk parameters are not zeroed here: they keep their last values through a cast, flinch
    // or freeze.
    if (attacking || flinch || world::GlobalConditionC::freezeAll || world::GlobalConditionC::freezePlayer) return;
    // In the air the walk parameters keep what they were when the animal left the ground.
    if (const CharacterController* c = controller.get(); c && c->isGrounded() && anim) {
        anim->setFloat(moveHorizontalState, Input::getAxis("Horizontal"));
        anim->setFloat(moveVerticalState, Input::getAxis("Vertical"));
    }
    if (Input::getKeyDown("R")) RunOrWalk();
    if (Input::getAxis("Jump") != 0.0f && anim) anim->play(jumpState);
}

void PlayerMecanimAnimationC::AttackAnimation(const std::string& anim) {
    if (Animator* a = animator.get()) {
        a->setBool(jumpState, false);
        a->play(anim);
    }
}

void PlayerMecanimAnimationC::PlayAnim(const std::string& anim) {
    if (Animator* a = animator.get()) a->play(anim);
}

void PlayerMecanimAnimationC::SetWeaponType(const int val, const std::string& idle) {
    if (Animator* a = animator.get()) {
        // This parameter name is fixed in code, unlike the configurable state names, so the
        // animator must use exactly this spelling.
        a->setInteger("weaponType", val);
        a->play(idle);
    }
}

// The flag flips even with no animator present; from walking, the first call sends true and the
// next false.
void PlayerMecanimAnimationC::RunOrWalk() {
    isRunning = !isRunning;
    if (Animator* a = animator.get()) a->setBool("isRunning", isRunning);
}

}  // namespace apex::combat
