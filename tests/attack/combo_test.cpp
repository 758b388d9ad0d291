/*
 * Drives the melee combo through scripted key input and watches the bites it spawns, the animation
 * playing and the controller's locks. Most timing checks step the world frame by frame and compare
 * game time between spawns, with a few frames of slack. The same chain is run on the state machine
 * and on legacy clips, where the recovery after the third bite differs. The lunge and the movement
 * rule of each weapon are checked apart from the chain.
 */
#include <gtest/gtest.h>

#include "AttackWorld.h"

using namespace apex;
using namespace apex::test;

namespace {

// The key is down for exactly one frame. The release is queued after that step, so the caller sees
// the world as the press left it.
void pressAttack(AttackWorld& w) {
    w.script.key("down", "A");
    w.engine.step(kFrame);
    w.script.key("up", "A");
}

struct Step {
    double time;
    std::string state;
};

// Holds the attack key and notes the time and animation state of every bite spawned.
std::vector<Step> holdAttack(AttackWorld& w, const double seconds) {
    std::vector<Step> steps;
    w.script.key("down", "A");
    const double end = Time::timeAsDouble() + seconds;
    while (Time::timeAsDouble() < end) {
        w.engine.step(kFrame);
        // Live copies are compared with the steps noted so far, so bites must outlast the hold: if
        // one vanished, the count would lag and a later bite would go unnoticed. At most one step
        // is noted a frame.
        if (w.spawned(*w.biteTemplate).size() > steps.size())
            steps.push_back({Time::timeAsDouble(), w.animator->currentStateName()});
    }
    w.script.key("up", "A");
    return steps;
}

}  // namespace

TEST(AttackCombo, APressSoonAfterTheLastBiteContinuesTheComboALateOneStartsOver) {
    const struct {
        double gapAfterNextFire;
        const char* state;
        int cAfter;
    } cases[] = {
        {0.1, "Bite2", 2},
        {0.45, "Bite2", 2},
        {0.6, "Bite1", 1},
        {3.0, "Bite1", 1},
    };
    // The rows place the end of the combo window between 0.45 s and 0.6 s after `nextFire`. Each
    // row needs a fresh world, since it starts from a first bite.
    for (const auto& k : cases) {
        AttackWorld w;
        pressAttack(w);
        ASSERT_TRUE(w.runUntil([&] { return !w.attack->isCasting; }, 1.0));
        ASSERT_EQ(w.spawned(*w.biteTemplate).size(), 1u);
        EXPECT_EQ(w.attack->c, 1);
        const double fire = w.attack->nextFire;
        // Stops on the first frame at or past the target, so the press comes slightly later than
        // the row says. The 5 s limit leaves room for the longest gap, 3 s.
        w.runUntil([&] { return Time::timeAsDouble() >= fire + k.gapAfterNextFire; }, 5.0);
        pressAttack(w);
        EXPECT_EQ(w.animator->currentStateName(), k.state) << k.gapAfterNextFire;
        ASSERT_TRUE(w.runUntil([&] { return w.spawned(*w.biteTemplate).size() == 2; }, 1.0));
        EXPECT_EQ(w.attack->c, k.cAfter) << k.gapAfterNextFire;
    }
}

TEST(AttackCombo, HoldingAttackChainsTheThreeStepsThenLocksForTheRecovery) {
    AttackWorld w([](combat::AttackTriggerC& a) { a.whileAttack = combat::whileAtk::Immobile; });
    // Set after the controller has woken, so the bites show it only if the drain is read during
    // play.
    w.stats->hiddenStatus.drainTouch = 15;
    // Four bites need about 0.1 + 0.25 + 0.25 + 0.8 = 1.4 s plus the hand-over frames, so 2.2 s is
    // enough.
    const std::vector<Step> steps = holdAttack(w, 2.2);
    ASSERT_GE(steps.size(), 4u);
    EXPECT_EQ(steps[0].state, "Bite1");
    EXPECT_EQ(steps[1].state, "Bite2");
    EXPECT_EQ(steps[2].state, "Bite3");
    EXPECT_EQ(steps[3].state, "Bite1");  // after the recovery the combo starts over
    // Within the chain: the wait after a bite (0.15 s) and the next wind-up (0.1 s), plus
    // the frame each hand-over takes.
    for (int i = 1; i < 3; ++i) {
        EXPECT_GE(steps[i].time - steps[i - 1].time, 0.25);
        EXPECT_LE(steps[i].time - steps[i - 1].time, 0.25 + 4 * kFrame);
    }
    // After the third: Bite3's 1.0 s less 0.3 s of recovery, then the next wind-up.
    EXPECT_GE(steps[3].time - steps[2].time, 0.8);
    EXPECT_LE(steps[3].time - steps[2].time, 0.8 + 4 * kFrame);

    // Every bite carries the player's attack values and the equipment's drain on its own.
    for (const AttackStatus* bite : w.spawned(*w.biteTemplate)) {
        EXPECT_EQ(bite->shooterTag, "Player");
        // The template's 10 must stay untouched: if the 15 were added to the template, the bites
        // would carry 25, then 40, then 55.
        EXPECT_EQ(bite->drain, 10 + 15);
        EXPECT_GT(bite->totalDamage, 0);
    }
    EXPECT_EQ(w.attack->str, 30);
    EXPECT_EQ(w.attack->matk, 12);
}

TEST(AttackCombo, RecoveryLocksAttacksAndHoldsTheCharacterWhileImmobile) {
    AttackWorld w([](combat::AttackTriggerC& a) { a.whileAttack = combat::whileAtk::Immobile; });
    w.script.key("down", "A");
    ASSERT_TRUE(w.runUntil([&] { return w.attack->isAttacking; }, 0.2));
    EXPECT_FALSE(w.motor->canControl);
    ASSERT_TRUE(w.runUntil([&] { return w.attack->atkDelay; }, 2.0));
    EXPECT_EQ(w.attack->c, 0);
    EXPECT_EQ(w.spawned(*w.biteTemplate).size(), 3u);
    // The key is still down here, so a count that stays at 3 shows the lock at work and not a lack
    // of input. It is released before the recovery ends, or a new chain would keep `isCasting`
    // set.
    w.engine.runSeconds(0.6);  // still inside the 0.7 s recovery
    EXPECT_EQ(w.spawned(*w.biteTemplate).size(), 3u);
    w.script.key("up", "A");
    ASSERT_TRUE(w.runUntil([&] { return !w.attack->isCasting; }, 1.0));
    EXPECT_TRUE(w.motor->canControl);
    EXPECT_FALSE(w.attack->isAttacking);
}

TEST(AttackCombo, AMeleeStepLungesTheCharacterForward) {
    AttackWorld w;
    const glm::vec3 start = w.player->transform().position();
    const glm::vec3 ahead = w.player->transform().forward();
    pressAttack(w);
    EXPECT_FALSE(w.motor->canControl);
    // Twice the length of the lunge, so the whole distance has been covered before it is measured.
    w.engine.runSeconds(0.4);
    const glm::vec3 moved = w.player->transform().position() - start;
    // 5 units a second for 0.2 s.
    EXPECT_NEAR(glm::dot(moved, ahead), 1.0f, 0.15f);
    w.runUntil([&] { return !w.attack->isCasting; }, 1.0);
    EXPECT_TRUE(w.motor->canControl);
}

TEST(AttackCombo, WeaponsSetTheMovementRule) {
    const struct {
        int watk;
        combat::whileAtk rule;
    } cases[] = {{0, combat::whileAtk::MeleeFwd},
                 {1, combat::whileAtk::Immobile},
                 {2, combat::whileAtk::WalkFree},
                 {7, combat::whileAtk::MeleeFwd},
                 {-1, combat::whileAtk::MeleeFwd}};
    AttackWorld w;
    // One world serves all rows, so 7 is tried while the rule is still WalkFree from the row
    // before: an unknown weapon has to set MeleeFwd, not merely leave the rule alone.
    for (const auto& k : cases) {
        w.attack->WhileAttackSet(k.watk);
        EXPECT_EQ(w.attack->whileAttack, k.rule) << k.watk;
    }
}

TEST(AttackCombo, WithLegacyClipsTheStepsPlayOverTheWalkAndRecoverForTheWholeClip) {
    AttackWorld w({}, false);
    for (const char* clip : {"Bite1", "Bite2", "Bite3"}) EXPECT_EQ(w.legacy->state(clip)->layer, 15) << clip;
    EXPECT_FALSE(w.stats->useMecanim);
    std::vector<Step> steps;
    w.script.key("down", "A");
    // At most 2.5 s, while the fourth bite is due after about 0.1 + 0.25 + 0.25 + 1.1 = 1.7 s. The
    // loop ends as soon as it is noted.
    for (int frame = 0; frame < 150 && steps.size() < 4; ++frame) {
        w.engine.step(kFrame);
        if (w.spawned(*w.biteTemplate).size() > steps.size()) {
            std::string playing;
            // If two clips overlap, the later one in the list is noted.
            for (const char* clip : {"Bite1", "Bite2", "Bite3"})
                if (w.legacy->isPlaying(clip)) playing = clip;
            steps.push_back({Time::timeAsDouble(), playing});
        }
    }
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].state, "Bite1");
    EXPECT_EQ(steps[2].state, "Bite3");
    // Bite3's full second of recovery, then the next wind-up.
    EXPECT_GE(steps[3].time - steps[2].time, 1.1);
    EXPECT_LE(steps[3].time - steps[2].time, 1.1 + 4 * kFrame);
}
