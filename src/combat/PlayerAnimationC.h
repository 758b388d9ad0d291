#pragma once
// Drives a character's legacy clips from the stick: on the ground it cross-fades between
// idle, run, back and the two sideways clips (sideways beats forward, so a diagonal stick
// shows the side clip); in the air the clip it had keeps playing; frozen, it stands idle.
// The run and walk buttons switch run mode and set how fast the run clips play.
//
// Each clip's name is its state's name on the model's Animation; the driver puts its clips
// there as it starts. A character without a movement collider counts as standing on the
// ground.

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace apex {
class Animation;
}
namespace apex::player {
class GamePlay;
}

namespace apex::combat {

class PlayerAnimationC final : public Component {
public:
    static constexpr float kRunClipSpeed = 2.5f;
    static constexpr float kWalkClipSpeed = 1.5f;
    static constexpr float kFade = 0.2f;
    static constexpr float kStickDeadZone = 0.1f;
    static constexpr int kHurtLayer = 5;
    static constexpr int kDoubleJumpLayer = 2;

    float runMaxAnimationSpeed = kWalkClipSpeed;
    float backMaxAnimationSpeed = 1.0f;
    float sprintAnimationSpeed = 1.5f;
    Handle<GameObject> player;
    Handle<GameObject> mainModel;
    Handle<player::GamePlay> gamePlay;
    AnimationClip idle, run, right, left, back, jump, jumpUp, hurt, doubleJump;
    static inline bool isRunning = false;
    Handle<GameObject> runBtn;
    Handle<GameObject> walkBtn;

    void describe(FieldList& fields) override;
    void awake() override;
    void start() override;
    void update() override;

    void runBtnPressed();
    void walkBtnPressed();
    void AnimationSpeedSet();
    void DoubleJumpAnimation();

    // The clip the stick asks for on the ground.
    const AnimationClip& clipFor(float horizontal, float vertical) const;

private:
    Animation* clips() const;
    void addClips() const;
    void applySpeeds() const;
    void setRunMode(bool running);
};

}  // namespace apex::combat
