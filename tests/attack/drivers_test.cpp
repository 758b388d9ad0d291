/*
 * Exercises the components that work beside the attack controller: the walk driver for legacy
 * clips, the upper-body mixer, the aim-mode switch and the standing pose of decorative models. The
 * player tests add their component in the `configure` callback, so it wakes together with the
 * controller, and then steer it by stick, key, message or direct call. The statue tests need only
 * a bare engine, and the last test checks clip names against the animal content on disk.
 */
#include <gtest/gtest.h>

#include "AttackWorld.h"
#include "combat/PlayerAnimationC.h"
#include "combat/SwitchAimModeC.h"
#include "combat/UpperBodyAnimationMixC.h"
#include "combat/playAnimation.h"
#include "platform/core/ContentDir.h"
#include "platform/render/AnimalMotion.h"
#include "platform/render/GltfLoader.h"
#include "platform/render/SkinnedModel.h"

using namespace apex;
using namespace apex::test;
using combat::PlayerAnimationC;

namespace {

// The tiger on legacy clips with the walk-clip driver; its clips are the driver's own.
struct LegacyWalk : AttackWorld {
    // The callback runs inside the base constructor, after the legacy Animation exists and before
    // the build ends, so the driver wakes with its clips, speeds and buttons in place.
    LegacyWalk()
        : AttackWorld(
              [this](combat::AttackTriggerC& a) {
                  walk = &a.gameObject().addComponent<PlayerAnimationC>();
                  walk->runMaxAnimationSpeed = 1.2f;
                  walk->backMaxAnimationSpeed = 0.8f;
                  const auto clip = [](const char* name) { return AnimationClip{name, 1.0f, WrapMode::Loop}; };
                  walk->idle = clip("idle");
                  walk->run = clip("run");
                  walk->right = clip("right");
                  walk->left = clip("left");
                  walk->back = clip("back");
                  walk->hurt = AnimationClip{"hurt", 0.4f, WrapMode::Once};
                  walk->doubleJump = AnimationClip{"doubleJump", 0.6f, WrapMode::Once};
                  auto& runButton = GameObject::create("runBtn");
                  auto& walkButton = GameObject::create("walkBtn");
                  // The run button starts shown and the walk button hidden, so that a swap in
                  // either direction can be seen.
                  walkButton.setActive(false);
                  walk->runBtn = runButton;
                  walk->walkBtn = walkButton;
              },
              false) {}
    // The time scale is static and would otherwise carry over, stopped at 0 by the paused case,
    // into the next world. This body runs before the base is destroyed, so `script` can still be
    // used.
    ~LegacyWalk() {
        script.axis("Horizontal", 0.0f);
        script.axis("Vertical", 0.0f);
        Time::setTimeScale(1.0f);
    }
    // The clip with the most of the pose.
    std::string strongest() const {
        std::string best;
        float weight = 0.0f;
        for (const AnimationWeight& w : legacy->weights())
            if (w.layer == 0 && w.effectiveWeight > weight) {
                weight = w.effectiveWeight;
                best = w.name;
            }
        return best;
    }
    void stick(const float h, const float v) {
        script.axis("Horizontal", h);
        script.axis("Vertical", v);
    }
    // Set while the base builds the world, so it takes no default here.
    PlayerAnimationC* walk;
};

}  // namespace

TEST(LegacyWalkDriver, TheStickPicksTheClipSidewaysFirst) {
    const struct {
        float h, v;
        const char* clip;
    } cases[] = {
        {0.0f, 0.0f, "idle"},  {0.1f, 0.0f, "idle"},   {0.11f, 0.0f, "right"}, {-0.11f, 0.0f, "left"},
        {0.5f, 0.9f, "right"}, {-0.5f, -0.9f, "left"}, {0.0f, 0.11f, "run"},   {0.0f, 0.1f, "idle"},
        {0.1f, -0.5f, "back"}, {0.0f, -1.0f, "back"},
    };
    // The rows fix two rules. A stick value has to exceed 0.1, so 0.1 stays idle and 0.11 moves;
    // and sideways wins over forward even when it is the smaller, as 0.5 against 0.9 gives
    // "right".
    for (const auto& c : cases) {
        LegacyWalk w;
        w.stick(c.h, c.v);
        // Gives the new clip time to outweigh the one it replaces.
        w.engine.runSeconds(0.4);
        EXPECT_EQ(w.strongest(), c.clip) << c.h << ", " << c.v;
    }
}

TEST(LegacyWalkDriver, InTheAirTheClipPlaysOnFrozenItStandsAndPausedNothingChanges) {
    {
        LegacyWalk w;
        w.stick(0.0f, 1.0f);
        w.engine.runSeconds(0.4);
        ASSERT_EQ(w.strongest(), "run");
    // Off a ledge: falling, the stick turned sideways changes nothing.
        w.player->transform().setPosition({0.0f, 30.0f, 0.0f});
        // One frame in the air before the stick turns, so the driver does not read the sideways
        // stick while the character still counts as grounded.
        w.engine.step(kFrame);
        w.stick(1.0f, 0.0f);
        w.engine.runSeconds(0.5);
        EXPECT_FALSE(w.player->getComponent<CharacterController>()->isGrounded());
        EXPECT_EQ(w.strongest(), "run");
    }
    {
        LegacyWalk frozen;
        frozen.stick(0.0f, 1.0f);
        frozen.engine.runSeconds(0.4);
        // The stick stays forward, so "idle" can only come from the freeze. The flag is static;
        // the world's destructor clears it.
        world::GlobalConditionC::freezePlayer = true;
        frozen.engine.runSeconds(0.5);
        EXPECT_EQ(frozen.strongest(), "idle");
    }
    {
        LegacyWalk paused;
        Time::setTimeScale(0.0f);
        paused.stick(-1.0f, 0.0f);
        paused.engine.runSeconds(0.5);
        // Asks whether the clip was started at all, because a clip that has only begun to fade in
        // might have no weight yet.
        EXPECT_FALSE(paused.legacy->isPlaying("left"));
    }
}

TEST(LegacyWalkDriver, StartsWithItsSpeedsAndTheRunAndWalkButtonsSwitchThem) {
    LegacyWalk w;
    EXPECT_FALSE(w.attack->useMecanim);
    // Looks the state up anew on each call, so the same helper shows the speeds before and after
    // each button.
    const auto speed = [&](const char* clip) { return w.legacy->state(clip)->speed; };
    EXPECT_FLOAT_EQ(speed("run"), 1.2f);
    EXPECT_FLOAT_EQ(speed("right"), 1.2f);
    EXPECT_FLOAT_EQ(speed("left"), 1.2f);
    EXPECT_FLOAT_EQ(speed("back"), 0.8f);
    EXPECT_FLOAT_EQ(speed("idle"), 1.0f);
    EXPECT_EQ(w.legacy->state("hurt")->layer, PlayerAnimationC::kHurtLayer);

    // Sent by name to the player object, not called on the driver. Running raises forward and
    // sideways to 2.5 and leaves back at its configured 0.8.
    w.player->send(Name("runBtnPressed"));
    EXPECT_TRUE(PlayerAnimationC::isRunning);
    EXPECT_FLOAT_EQ(speed("run"), 2.5f);
    EXPECT_FLOAT_EQ(speed("left"), 2.5f);
    EXPECT_FLOAT_EQ(speed("back"), 0.8f);
    EXPECT_FALSE(w.walk->runBtn->activeSelf());
    EXPECT_TRUE(w.walk->walkBtn->activeSelf());
    w.player->send(Name("walkBtnPressed"));
    EXPECT_FALSE(PlayerAnimationC::isRunning);
    // Walking sets 1.5 and does not go back to the 1.2 the driver started with, so the speeds
    // differ before the first press and after a full round.
    EXPECT_FLOAT_EQ(speed("right"), 1.5f);
    EXPECT_TRUE(w.walk->runBtn->activeSelf());
    EXPECT_FALSE(w.walk->walkBtn->activeSelf());

    w.walk->DoubleJumpAnimation();
    EXPECT_EQ(w.legacy->state("doubleJump")->layer, PlayerAnimationC::kDoubleJumpLayer);
    EXPECT_TRUE(w.legacy->isPlaying("doubleJump"));
}

TEST(UpperBodyClips, TheListedClipsUpToTheFirstGapMoveOnlyTheUpperBody) {
    AttackWorld w(
        [](combat::AttackTriggerC& a) {
            GameObject& tiger = a.gameObject();
            tiger.getComponent<combat::StatusC>()->mainModel = tiger;
            auto& spine = GameObject::create("Spine");
            spine.setParent(&tiger, false);
            auto& mix = tiger.addComponent<combat::UpperBodyAnimationMixC>();
            mix.upperBody = spine;
            // The blank third entry ends the list: Bite1 and Roar are mixed, while Bite2 behind it
            // keeps moving the whole body, just like "hurt", which is not listed.
            mix.animationFile = {{"Bite1", 0.8f}, {"Roar", 0.6f}, {}, {"Bite2", 0.8f}};
        },
        false);
    for (const auto& [clip, partial] : {std::pair{"Bite1", true}, {"Roar", true}, {"Bite2", false}, {"hurt", false}}) {
        const AnimationState* state = w.legacy->state(clip);
        ASSERT_NE(state, nullptr) << clip;
        // A state without mixing transforms drives the whole body; with one, it drives that bone
        // and what hangs from it.
        EXPECT_EQ(!state->mixingTransforms().empty(), partial) << clip;
        if (partial) {
            EXPECT_EQ(state->mixingTransforms()[0].bone.get(), w.engine.findByPath("Tiger/Spine")) << clip;
        }
    }
}

TEST(AimSwitch, PTwiceComesBackAndWithoutAZoomPointTheCameraKeepsItsTarget) {
    AttackWorld w([](combat::AttackTriggerC& a) { a.gameObject().addComponent<combat::SwitchAimModeC>(); });
    GameObject* tiger = w.player;
    // Given by hand, so that there is a known target to keep and, later, to come back to.
    w.camera->target = tiger;
    w.script.key("press", "P");
    w.engine.step(kFrame);
    EXPECT_EQ(w.attack->aimingType, combat::AimType::Raycast);
    EXPECT_EQ(w.camera->target.get(), tiger) << "no zoom point to move to";
    EXPECT_FLOAT_EQ(w.camera->targetHeight, 1.2f);
    EXPECT_TRUE(w.camera->lockOn);
    w.script.key("press", "P");
    w.engine.step(kFrame);
    EXPECT_EQ(w.attack->aimingType, combat::AimType::Normal);
    EXPECT_FLOAT_EQ(w.camera->targetHeight, 1.6f);
    EXPECT_FALSE(w.camera->lockOn);

    auto& zoom = GameObject::create("ZoomPoint");
    w.attack->cameraZoomPoint = zoom;
    // Two presses have brought the mode back to Normal, so this call enters aiming again, now with
    // a zoom point to move to. The next call must restore the tiger, which means the earlier
    // target is not lost.
    w.player->getComponent<combat::SwitchAimModeC>()->SwitchMode();
    EXPECT_EQ(w.camera->target.get(), &zoom);
    w.player->getComponent<combat::SwitchAimModeC>()->SwitchMode();
    EXPECT_EQ(w.camera->target.get(), tiger);
}

TEST(StandingPose, ADecorativeModelHoldsItsStandingStateEvenWhenToldOtherwise) {
    Engine engine;
    auto& statue = GameObject::create("Statue");
    auto& animator = statue.addComponent<Animator>();
    statue.addComponent<combat::playAnimation>();
    engine.step(kFrame);
    ASSERT_NE(animator.controller(), nullptr) << "a bare animator gets the standing state";
    EXPECT_EQ(animator.currentStateName(), "Rex|Stand1B1");

    auto states = std::make_shared<AnimatorController>();
    states->addState("Walk", 1.0f);
    states->addState("Rex|Stand1B1", 2.0f);
    auto& other = GameObject::create("Rex");
    auto& driven = other.addComponent<Animator>();
    driven.setController(states);
    other.addComponent<combat::playAnimation>();
    // The component gets a frame to start before Walk is forced. Otherwise its start alone could
    // explain the standing state, and nothing would show that it keeps returning to it.
    engine.step(kFrame);
    driven.play("Walk");
    engine.step(kFrame);
    EXPECT_EQ(driven.currentStateName(), "Rex|Stand1B1");
}

// The clip names the decorative animals ask for reach real clips of their models.
TEST(StandingPose, TheDecorativeClipNamesPlayRealClipsOfTheAnimals) {
    const AnimalMotionRead read = readAnimalMotion(contentFile("animals/motion.toml").string());
    ASSERT_TRUE(read.error.empty()) << read.error;
    const struct {
        const char* asked;
        const char* clip;
        const char* species;
    } cases[] = {{"Rex|Stand1B1", "idle", "lion"}, {"Kang|IdleB", "Eat", "deer"}};
    // Each name goes through two lookups: the motion table turns "Kang|IdleB" into "Eat", then the
    // deer's model must offer a choice under that name. Both need the content directory.
    for (const auto& c : cases) {
        EXPECT_EQ(read.motion.clipForState(c.asked), c.clip) << c.asked;
        const ModelLoadResult model = loadSkinnedModel(animalModelPath(c.species));
        ASSERT_TRUE(model.model) << model.error;
        const ClipChoice* choice = model.model->choice(c.clip);
        ASSERT_NE(choice, nullptr) << c.species << " has no " << c.clip;
        // Finding a choice is not enough; its clip index has to be zero or more.
        EXPECT_GE(choice->clip, 0);
    }
}
