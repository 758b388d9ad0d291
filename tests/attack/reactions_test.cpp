/*
 * Covers what stops an attack or answers a hit: locks, silence, incomplete setup, flinching, and
 * the state-machine driver that turns controller state and input into animator parameters. Input
 * is scripted and frames are stepped, then spawned attacks, mana, flags and log lines are read
 * back. Some locks are static and shared between worlds, so they are cleared as each world is
 * built and destroyed. Several tests set a flag by hand to isolate one rule from the chain that
 * normally sets it.
 */
#include <gtest/gtest.h>

#include "AttackWorld.h"

using namespace apex;
using namespace apex::test;

TEST(AttackRefusals, LocksKeepTheAttackKeyAndFireTwoIdle) {
    const struct {
        const char* lock;
        std::function<void(AttackWorld&)> apply;
    } cases[] = {
        {"stun, web or ice", [](AttackWorld& w) { w.stats->freeze = true; }},
        {"everything frozen", [](AttackWorld&) { world::GlobalConditionC::freezeAll = true; }},
        {"player frozen", [](AttackWorld&) { world::GlobalConditionC::freezePlayer = true; }},
        {"paused", [](AttackWorld&) { Time::setTimeScale(0.0f); }},
        {"recovering", [](AttackWorld& w) { w.attack->atkDelay = true; }},
        {"flinching", [](AttackWorld& w) { w.attack->flinch = true; }},
        {"no attack point", [](AttackWorld& w) { w.attack->freeze = true; }},
    };
    // Each lock is applied after the world has woken, so it has to be noticed during play. Both
    // attack inputs are then tried against it.
    for (const auto& k : cases) {
        AttackWorld w;
        k.apply(w);
        w.script.key("down", "A");
        w.script.key("press", "Fire2");
        w.engine.runSeconds(0.5);
        w.script.key("up", "A");
        w.engine.step(kFrame);
        Time::setTimeScale(1.0f);
        // A second wait after the key is up and the clock runs again. It would reveal an attack
        // that was only held back by the pause, since a bite needs just 0.1 s of wind-up.
        w.engine.runSeconds(0.5);
        EXPECT_TRUE(w.spawned(*w.biteTemplate).empty()) << k.lock;
        // A cast from Fire2 would have cost 10 mana, so a full 100 shows it never began.
        EXPECT_FLOAT_EQ(w.stats->mana, 100.0f) << k.lock;
        EXPECT_EQ(w.attack->conCombo, 0) << k.lock;
    }
}

TEST(AttackRefusals, SilenceStopsFireTwoButAButtonSpendsTheManaAndCoolsDownForNothing) {
    AttackWorld w;
    w.stats->silence = true;
    w.script.key("press", "Fire2");
    w.engine.runSeconds(1.0);
    EXPECT_FLOAT_EQ(w.stats->mana, 100.0f);

    Button& button = w.skillButton("FireBallAttackBtn");
    w.engine.step(kFrame);
    // Called directly, as a button would. The cost and the cool-down come before silence is
    // considered: mana drops from 100 to 90 and the button goes dead, yet no cast starts.
    w.attack->MagicAttack(0);
    EXPECT_FLOAT_EQ(w.stats->mana, 90.0f);
    EXPECT_FALSE(button.interactable);
    EXPECT_FALSE(w.attack->isCasting);
    w.engine.runSeconds(1.0);
    EXPECT_TRUE(w.spawned(*w.fireBallTemplate).empty());

    // Silenced or not, a button press works only after the cool-down.
    w.stats->silence = false;
    w.attack->MagicAttack(0);
    w.engine.runSeconds(1.0);
    // Exactly one, so the silenced press was dropped and not saved until the silence ended.
    EXPECT_EQ(w.spawned(*w.fireBallTemplate).size(), 1u);
}

TEST(AttackConfiguration, MissingPiecesAreToldInTheLog) {
    {
        AttackWorld w([](combat::AttackTriggerC& a) { a.attackPoint = nullptr; });
        // Counts are exact because the log is cleared when each world is built. One line also
        // means the warning is not repeated every frame.
        EXPECT_EQ(logLinesWith("Please assign Attack Point"), 1);
        EXPECT_TRUE(w.attack->freeze);
        w.script.key("down", "A");
        w.engine.runSeconds(1.0);
        EXPECT_TRUE(w.spawned(*w.biteTemplate).empty());
    }
    {
        // With a template the point is made and hangs from the character.
        GameObject* made = nullptr;
        // The template has to be created inside the callback, when the engine is already there,
        // and before the controller wakes and looks for a point.
        AttackWorld w([&](combat::AttackTriggerC& a) {
            a.attackPoint = nullptr;
            made = &GameObject::create("PointTemplate");
            made->setActive(false);
            a.attackPointPrefab = made;
        });
        EXPECT_EQ(logLinesWith("Please assign Attack Point"), 0);
        ASSERT_TRUE(w.attack->attackPoint);
        EXPECT_EQ(w.attack->attackPoint->parent(), w.player);
        EXPECT_FALSE(w.attack->freeze);
    }
    {
        AttackWorld w([](combat::AttackTriggerC& a) { a.attackCombo = {"Bite1", "", "Bite3"}; });
        w.script.key("press", "A");
        w.engine.runSeconds(0.5);
        ASSERT_EQ(w.spawned(*w.biteTemplate).size(), 1u);
        // The first press bites as usual. This one reaches the second combo step, which is refused
        // with a log line and leaves the controller ready for another press.
        w.script.key("press", "A");
        w.engine.runSeconds(0.5);
        EXPECT_EQ(logLinesWith("Please assign attack animation in Attack Combo"), 1);
        EXPECT_EQ(w.spawned(*w.biteTemplate).size(), 1u);
        EXPECT_EQ(w.attack->conCombo, 1);  // the press is lost
        EXPECT_FALSE(w.attack->isCasting);
    }
    {
        AttackWorld w;
        // Cleared after waking, so the check has to happen at the cast.
        w.attack->skill[0].skillAnimation.clear();
        w.script.key("press", "Fire2");
        w.engine.runSeconds(1.0);
        EXPECT_EQ(logLinesWith("Please assign skill animation in Skill Animation"), 1);
        EXPECT_FLOAT_EQ(w.stats->mana, 90.0f);  // spent before the animation was missed
        EXPECT_TRUE(w.spawned(*w.fireBallTemplate).empty());
        EXPECT_FALSE(w.attack->isCasting);
    }
}

TEST(AttackConfiguration, ASkillButtonForASlotThatDoesNotExistIsToldAndCastsNothing) {
    AttackWorld w;
    w.attack->MagicAttack(5);
    w.engine.runSeconds(1.0);
    EXPECT_EQ(logLinesWith("Skill slot 5 does not exist"), 1);
    // The slot is checked before anything is paid, unlike the animation, whose absence still costs
    // 10 mana.
    EXPECT_FLOAT_EQ(w.stats->mana, 100.0f);
}

TEST(Flinch, AHitPlaysHurtShowsThePanelAndHoldsAttacksHalfASecond) {
    AttackWorld w;
    auto& panel = GameObject::create("HurtPnl");
    panel.setActive(false);
    w.attack->HurtPnl = &panel;
    // No frame runs between the hit and the checks down to the shake, so the controller must do
    // all of this within the call.
    sendFlinch(*w.player, glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(w.attack->knock, glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(w.attack->flinch);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(w.animator->currentStateName(), "hurt");
    EXPECT_TRUE(w.motor->canControl);
    EXPECT_GT(w.camera->currentShake(), 0.0f);
    // The "hurt" parameter is read after a frame because the driver copies it from the controller
    // while updating.
    w.engine.step(kFrame);
    EXPECT_TRUE(w.animator->getBool("hurt"));
    w.script.key("down", "A");
    // With the frame above, about 0.42 s after the hit and still inside the half second. The key
    // stays down from here on.
    w.engine.runSeconds(0.4);
    EXPECT_TRUE(w.spawned(*w.biteTemplate).empty());
    w.engine.runSeconds(0.2);
    EXPECT_FALSE(w.attack->flinch);
    EXPECT_FALSE(panel.activeSelf());
    w.engine.runSeconds(0.15);
    // About 0.77 s after the hit. The flinch ends at 0.5 s and the wind-up takes 0.1 s, so the
    // first bite comes near 0.6 s and a second would not come before 0.85 s.
    EXPECT_EQ(w.spawned(*w.biteTemplate).size(), 1u);
}

TEST(Flinch, WhileThePlayerIsFrozenAHitChangesNothing) {
    AttackWorld w;
    world::GlobalConditionC::freezePlayer = true;
    w.attack->Flinch(glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(w.attack->knock, glm::vec3(0.0f));
    EXPECT_FALSE(w.attack->flinch);
    EXPECT_NE(w.animator->currentStateName(), "hurt");
}

TEST(MecanimDriver, WalkParametersFollowTheSticksOnlyWhenFreeAndOnTheGround) {
    AttackWorld w;
    w.script.axis("Horizontal", 0.5f);
    w.script.axis("Vertical", -0.25f);
    w.engine.runFrames(3);
    EXPECT_FLOAT_EQ(w.animator->getFloat("horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(w.animator->getFloat("vertical"), -0.25f);
    EXPECT_TRUE(w.attack->useMecanim);
    // The controller told the status which object animates, and how.
    EXPECT_EQ(w.stats->mainModel.get(), w.player);
    EXPECT_TRUE(w.stats->useMecanim);
    EXPECT_TRUE(w.player->compareTag("Player"));

    // Set by hand, so the driver sees a cast without a real attack playing its own animation. The
    // stick moves to -1, but the parameter has to stay at 0.5.
    w.attack->isCasting = true;
    w.script.axis("Horizontal", -1.0f);
    w.engine.runFrames(3);
    EXPECT_TRUE(w.driver->attacking);
    EXPECT_FLOAT_EQ(w.animator->getFloat("horizontal"), 0.5f);
    w.attack->isCasting = false;
    // The cast is cleared and the freeze set with no frame between them; otherwise the waiting -1
    // would slip through and hide whether the freeze holds.
    world::GlobalConditionC::freezeAll = true;
    w.engine.runFrames(3);
    EXPECT_FLOAT_EQ(w.animator->getFloat("horizontal"), 0.5f);
    world::GlobalConditionC::freezeAll = false;
    w.engine.runFrames(3);
    EXPECT_FLOAT_EQ(w.animator->getFloat("horizontal"), -1.0f);
}

TEST(MecanimDriver, RunKeyFlipsRunModeAndAnAttackLeavesAJump) {
    AttackWorld w;
    EXPECT_FALSE(combat::PlayerMecanimAnimationC::isRunning);
    // Two presses flip the mode on and off again. The flag is static, so an odd number would leave
    // later tests running.
    for (const bool expected : {true, false}) {
        w.script.key("press", "R");
        w.engine.step(kFrame);
        EXPECT_EQ(combat::PlayerMecanimAnimationC::isRunning, expected);
        EXPECT_EQ(w.animator->getBool("isRunning"), expected);
    }
    w.animator->setBool("jump", true);
    // Called directly, with no frame after it, so the jump must be cleared and the state changed
    // within the call.
    w.driver->AttackAnimation("Bite1");
    EXPECT_FALSE(w.animator->getBool("jump"));
    EXPECT_EQ(w.animator->currentStateName(), "Bite1");
    w.driver->SetWeaponType(2, "Idle");
    EXPECT_EQ(w.animator->getInteger("weaponType"), 2);
    EXPECT_EQ(w.animator->currentStateName(), "Idle");
}

TEST(MecanimDriver, InTheAirTheWalkParametersHoldAndTheJumpAxisPlaysTheJump) {
    AttackWorld w;
    w.script.axis("Vertical", 1.0f);
    w.engine.runFrames(2);
    w.player->transform().setPosition({0.0f, 30.0f, 0.0f});
    w.script.axis("Vertical", -1.0f);
    // The stick was turned in the air before any frame ran, so 1.0 remains only if the very first
    // airborne frame already holds the parameters.
    w.engine.runFrames(3);
    EXPECT_FLOAT_EQ(w.animator->getFloat("vertical"), 1.0f);
    w.script.axis("Jump", 1.0f);
    w.engine.step(kFrame);
    EXPECT_EQ(w.animator->currentStateName(), "jump");
}

TEST(Flinch, OneHitIsOneFlinchAndTheMessageAloneFlinchesToo) {
    AttackWorld w;
    // The kit calls the controller and broadcasts the bare message after: the direction stays.
    sendFlinch(*w.player, glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(w.attack->knock, glm::vec3(1.0f, 0.0f, 0.0f));
    // The direct call and the broadcast both reach the controller, but only one of them may start
    // a routine.
    EXPECT_EQ(w.attack->routineCount(), 1u);  // one knock-back
    // Outlasts the half second, so the next message meets a controller that is no longer
    // flinching.
    w.engine.runSeconds(0.6);
    EXPECT_FALSE(w.attack->flinch);
    w.player->send(game::Flinch, glm::vec3(0.0f, 0.0f, -1.0f));
    EXPECT_EQ(w.attack->knock, glm::vec3(0.0f, 0.0f, -1.0f));
    EXPECT_TRUE(w.attack->flinch);
}
