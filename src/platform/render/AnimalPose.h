#pragma once
// Moves a built animal's parts from what its animation says it is doing: standing,
// walking, running, swimming, eating, attacking, flinching, jumping or dying. Gaits blend
// into each other over a fraction of a second, so switching never snaps.
//
// Each late update it reads the animal's Animator, when there is one: the parameters the
// motion file names for turning, moving, walking, running, eating, swimming and dying, and
// the state playing (a state whose name holds one of the file's words starts an attack, a
// hit or a jump as it is entered, or holds death, eating or swimming while it plays). Or
// the legacy Animation's strongest clip by name, through the file's clip table. Without
// either it shows what game code set here directly. The file: AnimalMotion.h.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/render/AnimalMotion.h"
#include "platform/render/AnimalRig.h"

namespace apex {

struct AnimatorController;

struct PoseInput {
    float horizontal = 0.0f;  // turning, -1..1
    float vertical = 0.0f;    // forward speed, -1..1
    bool walk = false;
    bool run = false;
    bool eat = false;
    bool swim = false;
    bool dead = false;
};

class AnimalPose final : public Component {
public:
    PoseInput input;
    float walkCycleSpeed = 6.0f;  // radians of the leg cycle per second at a walk
    float runCycleSpeed = 11.0f;

    void describe(FieldList& f) override {
        f.add("walkCycleSpeed", walkCycleSpeed);
        f.add("runCycleSpeed", runCycleSpeed);
    }

    // One-off motions, started by triggers or clips.
    void attack(int variant = 0);
    void hurt();
    void jump();
    // A clip name of the motion file's clip table (an attack's last digit picks its variant).
    // Unknown names are ignored; returns whether one was known.
    bool play(std::string_view clip);

    void start() override;
    void lateUpdate() override;

    // Gait weights the pose is using now (0..1), for tests and debugging.
    float walkWeight() const { return walk_; }
    float runWeight() const { return run_; }
    float deadWeight() const { return dead_; }
    float cyclePhase() const { return phase_; }

private:
    void readAnimator();
    void readAnimation();
    void enterState(const std::string& lowerName);
    void startOneOff(PoseMotion motion, std::string_view name);
    void apply(AnimalRig& rig, float t);

    std::string lastState_;
    const AnimatorController* readFrom_ = nullptr;
    int motionVersion_ = -1;
    std::array<int, kPoseChannelCount> ids_{};  // by PoseChannel
    std::vector<const WordRule*> holds_;        // the motion's rules that last while a state plays
    unsigned stateHolds_ = 0;                   // bits by PoseMotion: what the state playing holds
    std::string rawState_;      // the animator's state as it spells it, and in lower case
    std::string state_;
    float phase_ = 0.0f;
    float walk_ = 0.0f, run_ = 0.0f, swim_ = 0.0f, eat_ = 0.0f, dead_ = 0.0f;
    float attackTime_ = -1.0f;
    int attackVariant_ = 0;
    float hurtTime_ = -1.0f;
    float jumpTime_ = -1.0f;
    float seed_ = 0.0f;
};

}  // namespace apex
