/*
 * Chooses one looping clip per frame from the movement axes and plays it on the Animation of the
 * model object, which may differ from the object carrying this component. Start resolves that
 * model, registers the clips there and then sets their speeds; update only cross-fades between
 * states that already exist. The two mode buttons arrive as messages, change the run speed and
 * push it to the states again. The model is looked up afresh through its handle for each use, so a
 * model without an Animation makes the calls do nothing.
 */
#include "combat/PlayerAnimationC.h"

#include "combat/AttackTriggerC.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "player/GamePlay.h"
#include "world/GlobalConditionC.h"

namespace apex::combat {

namespace {

// Speed belongs to the state on the model, not to the clip record, so an unset clip or one the
// model has no state for is passed over.
void setSpeed(Animation& animation, const AnimationClip& clip, const float speed) {
    if (clip.empty()) return;
    if (AnimationState* state = animation.state(clip.name)) state->speed = speed;
}

}  // namespace

void PlayerAnimationC::describe(FieldList& fields) {
    fields.add("runMaxAnimationSpeed", runMaxAnimationSpeed);
    fields.add("backMaxAnimationSpeed", backMaxAnimationSpeed);
    fields.add("sprintAnimationSpeed", sprintAnimationSpeed);
    fields.add("player", player);
    fields.add("mainModel", mainModel);
    fields.add("gamePlay", gamePlay);
    fields.addRecord("idle", idle, describeAnimationClip);
    fields.addRecord("run", run, describeAnimationClip);
    fields.addRecord("right", right, describeAnimationClip);
    fields.addRecord("left", left, describeAnimationClip);
    fields.addRecord("back", back, describeAnimationClip);
    fields.addRecord("jump", jump, describeAnimationClip);
    fields.addRecord("jumpUp", jumpUp, describeAnimationClip);
    fields.addRecord("hurt", hurt, describeAnimationClip);
    fields.addRecord("doubleJump", doubleJump, describeAnimationClip);
    fields.add("runBtn", runBtn);
    fields.add("walkBtn", walkBtn);
}

void PlayerAnimationC::awake() {
    onMessage("runBtnPressed", [this] { runBtnPressed(); });
    onMessage("walkBtnPressed", [this] { walkBtnPressed(); });
}

// Order matters here: the model must be known before clips are added, and the states must exist
// before speeds and the hurt layer can be set on them. A model set in the scene wins over the
// attack controller's, and the character itself is the last resort.
void PlayerAnimationC::start() {
    if (!player) player = &gameObject();
    AttackTriggerC* attack = gameObject().getComponent<AttackTriggerC>();
    if (!mainModel) mainModel = attack && attack->mainModel ? attack->mainModel.get() : &gameObject();
    if (attack) attack->useMecanim = false;
    addClips();
    applySpeeds();
    gamePlay = gameObject().getComponent<player::GamePlay>();
    if (Animation* animation = clips(); animation && !hurt.empty())
        if (AnimationState* state = animation->state(hurt.name)) state->layer = kHurtLayer;
}

Animation* PlayerAnimationC::clips() const {
    const GameObject* model = mainModel.get();
    return model ? model->getComponent<Animation>() : nullptr;
}

// The model's clip list gets every clip this driver names, once.
void PlayerAnimationC::addClips() const {
    Animation* animation = clips();
    if (!animation) {
        logDebug("PlayerAnimationC on " + gameObject().path() + ": " +
                 (mainModel ? mainModel->path() : std::string("its model")) +
                 " has no clip animation, so the character does not move its legs.");
        return;
    }
    // A state the model already has under the same name is kept rather than replaced.
    for (const AnimationClip* clip : {&idle, &run, &right, &left, &back, &jump, &jumpUp, &hurt, &doubleJump})
        if (!clip->empty() && !animation->state(clip->name)) animation->addClip(*clip);
}

// The tests run in order, so horizontal 0.15 with vertical 1.0 gives the right clip, not run. The
// limits are strict: an axis at exactly 0.1 still counts as centred.
const AnimationClip& PlayerAnimationC::clipFor(const float horizontal, const float vertical) const {
    if (horizontal > kStickDeadZone) return right;
    if (horizontal < -kStickDeadZone) return left;
    if (vertical > kStickDeadZone) return run;
    if (vertical < -kStickDeadZone) return back;
    return idle;
}

void PlayerAnimationC::update() {
    // While time is stopped no new clip is chosen, so a pause leaves the current one in place.
    if (Time::timeScale() == 0.0f) return;
    Animation* animation = clips();
    if (!animation) return;
    // Tested before the ground check, so a character frozen in mid-air goes to idle as well.
    if (world::GlobalConditionC::freezeAll || world::GlobalConditionC::freezePlayer) {
        if (!idle.empty()) animation->crossFade(idle.name);
        return;
    }
    const GameObject* body = player.get();
    const CharacterController* controller = body ? body->getComponent<CharacterController>() : nullptr;
    // Leaving here in the air also keeps the ground clips from fading over a double jump.
    if (controller && !controller->isGrounded()) return;
    const AnimationClip& clip = clipFor(Input::getAxis("Horizontal"), Input::getAxis("Vertical"));
    if (!clip.empty()) animation->crossFade(clip.name, kFade);
}

void PlayerAnimationC::runBtnPressed() { setRunMode(true); }

void PlayerAnimationC::walkBtnPressed() { setRunMode(false); }

// Exactly one of the two buttons shows: the one that switches to the other mode.
void PlayerAnimationC::setRunMode(const bool running) {
    runMaxAnimationSpeed = running ? kRunClipSpeed : kWalkClipSpeed;
    // The flag is static, so all characters with this driver share one run mode, while the speed
    // above belongs to this one.
    isRunning = running;
    if (GameObject* b = runBtn.get()) b->setActive(!running);
    if (GameObject* b = walkBtn.get()) b->setActive(running);
    AnimationSpeedSet();
}

// Unlike start, this replaces even a model set in the scene, and must do so before the speeds are
// applied, or they would go to the old model's states.
void PlayerAnimationC::AnimationSpeedSet() {
    // A weapon change may have given the character another model.
    if (const AttackTriggerC* attack = gameObject().getComponent<AttackTriggerC>())
        mainModel = attack->mainModel ? attack->mainModel.get() : &gameObject();
    applySpeeds();
}

// Sideways clips share the run speed, so the mode buttons change them too; the back clip keeps its
// own speed in both modes.
void PlayerAnimationC::applySpeeds() const {
    Animation* animation = clips();
    if (!animation) return;
    setSpeed(*animation, run, runMaxAnimationSpeed);
    setSpeed(*animation, right, runMaxAnimationSpeed);
    setSpeed(*animation, left, runMaxAnimationSpeed);
    setSpeed(*animation, back, backMaxAnimationSpeed);
}

void PlayerAnimationC::DoubleJumpAnimation() {
    Animation* animation = clips();
    if (!animation || doubleJump.empty()) return;
    // The layer is set before playing, on each call, since start gives only the hurt clip one.
    if (AnimationState* state = animation->state(doubleJump.name)) state->layer = kDoubleJumpLayer;
    animation->play(doubleJump.name);
}

}  // namespace apex::combat
