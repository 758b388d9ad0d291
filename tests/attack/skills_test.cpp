/*
 * Drives skill casts, slot choice and button cool-downs, and reads back mana, control flags,
 * spawned fire balls and image fill. Each test builds its own AttackWorld, sets fields on it
 * directly and then steps game time, because a cast spawns its object and releases the character
 * some time after the key press.
 */
#include <gtest/gtest.h>

#include "AttackWorld.h"

using namespace apex;
using namespace apex::test;

namespace {

// Scripts the key and runs one frame, so the press has been handled when this returns.
void press(AttackWorld& w, const char* key) {
    w.script.key("press", key);
    w.engine.step(kFrame);
}

}  // namespace

// The cost is manaCost less mpReduce percent, with the percentage held between 0 and 100: 20 at 50
// costs 10, which a mana of 10 just covers.
TEST(Skills, FireTwoCastsTheChosenSkillForItsManaLessTheEquipmentsReduction) {
    const struct {
        int manaCost, mpReduce;
        float mana, manaAfter;
        bool cast;
    } cases[] = {
        {10, 0, 100, 90, true},
        {10, 50, 100, 95, true},
        {15, 50, 100, 93, true},   // 7.5 rounds down to 7
        {10, 100, 100, 100, true}, // free
        {10, 150, 100, 100, true}, // never a gain
        {10, -20, 100, 90, true},  // no reduction below nothing
        {20, 50, 10, 0, true},     // exactly enough
        {30, 0, 20, 20, false},    // too little: nothing spent, nothing cast
    };
    for (const auto& k : cases) {
        // A fresh world for each row keeps a running cast from refusing the next one.
        AttackWorld w;
        w.attack->skill[0].manaCost = k.manaCost;
        w.stats->hiddenStatus.mpReduce = k.mpReduce;
        w.stats->mana = k.mana;
        press(w, "Fire2");
        EXPECT_FLOAT_EQ(w.stats->mana, k.manaAfter) << k.manaCost << " " << k.mpReduce;
        EXPECT_EQ(w.attack->isCasting, k.cast);
        w.engine.runSeconds(0.6);  // past the 0.5 s cast
        EXPECT_EQ(w.spawned(*w.fireBallTemplate).size(), k.cast ? 1u : 0u) << k.manaCost << " " << k.mpReduce;
    }
}

TEST(Skills, ACastHoldsTheCharacterRunsItsTimesAndBreaksTheCombo) {
    AttackWorld w;
    // A combo already two steps in makes the reset to 0 visible.
    w.attack->c = 2;
    w.attack->skill[0].castTime = 0.5f;
    w.attack->skill[0].skillDelay = 0.3f;
    const float start = Time::time();
    press(w, "Fire2");
    EXPECT_EQ(w.attack->c, 0);
    EXPECT_EQ(w.animator->currentStateName(), "Roar");
    EXPECT_FALSE(w.motor->canControl);
    EXPECT_TRUE(w.camera->lockOn);
    // The delay counts from the key press, not from the end of the 0.5 s cast; two frames allow
    // for the step that handles the key.
    EXPECT_NEAR(w.attack->nextFire, start + 0.3f, 2 * kFrame);
    w.engine.runSeconds(0.45);
    EXPECT_TRUE(w.spawned(*w.fireBallTemplate).empty());
    w.engine.runSeconds(0.1);
    ASSERT_EQ(w.spawned(*w.fireBallTemplate).size(), 1u);
    const AttackStatus* ball = w.spawned(*w.fireBallTemplate)[0];
    EXPECT_EQ(ball->drain, 0);  // skills never drain
    EXPECT_FALSE(w.camera->lockOn);
    // The camera is released when the ball appears, but the character stays held for the
    // skillDelay as well: 0.5 + 0.3 = 0.8 s, which the next 0.35 s run passes.
    EXPECT_TRUE(w.attack->isCasting);
    w.engine.runSeconds(0.35);
    EXPECT_FALSE(w.attack->isCasting);
    EXPECT_TRUE(w.motor->canControl);
}

TEST(Skills, SlotOneShowsTheSpecialInsteadOfSpawning) {
    AttackWorld w;
    press(w, "2");
    EXPECT_EQ(w.attack->skillEquip, 1);
    press(w, "Fire2");
    w.engine.runSeconds(0.6);
    EXPECT_TRUE(w.spawned(*w.fireBallTemplate).empty());
    EXPECT_TRUE(w.special->activeSelf());
}

TEST(Skills, SlotKeysChooseOnlySlotsWithATemplateAndOnlyWhileIdle) {
    AttackWorld w;
    w.attack->skill[2].skillPrefab = nullptr;
    press(w, "3");
    EXPECT_EQ(w.attack->skillEquip, 0);
    press(w, "2");
    EXPECT_EQ(w.attack->skillEquip, 1);
    press(w, "Fire2");  // casting now
    press(w, "1");
    EXPECT_EQ(w.attack->skillEquip, 1);
    // Outlasts the cast, after which slot keys work again.
    w.engine.runSeconds(1.0);
    press(w, "1");
    EXPECT_EQ(w.attack->skillEquip, 0);
}

TEST(Skills, TheSkillButtonsCoolDownFourAndTenSeconds) {
    const struct {
        int id;
        const char* button;
        double readyAfter;
    } cases[] = {{0, "FireBallAttackBtn", 4.0}, {1, "IceAttackBtn", 10.0}};
    for (const auto& k : cases) {
        AttackWorld w;
        Button& button = w.skillButton(k.button);
        w.engine.step(kFrame);
        w.attack->MagicAttack(k.id);
        EXPECT_FALSE(button.interactable);
        EXPECT_FLOAT_EQ(button.gameObject().getComponent<Image>()->fillAmount(), 0.0f);
        // Checks 0.3 s either side of the end. For the four-second button that is 3.7 s, a fill of
        // about 0.925, and then 4.3 s.
        w.engine.runSeconds(k.readyAfter - 0.3);
        EXPECT_FALSE(button.interactable) << k.button;
        EXPECT_GT(button.gameObject().getComponent<Image>()->fillAmount(), 0.9f);
        w.engine.runSeconds(0.6);
        EXPECT_TRUE(button.interactable) << k.button;
    }
}

TEST(Skills, MakingTheButtonInteractableElsewhereEndsItsCoolDown) {
    AttackWorld w;
    Button& button = w.skillButton("IceAttackBtn");
    w.engine.step(kFrame);
    w.attack->MagicAttack(1);
    w.engine.runSeconds(1.0);
    const float fill = button.gameObject().getComponent<Image>()->fillAmount();
    button.interactable = true;  // a revive gives the buttons back
    // After 1 s of 10 the fill is near 0.1; a cool-down that kept running would take it to about
    // 0.2.
    w.engine.runSeconds(1.0);
    // The wait under way adds its one step; then the fill stands.
    EXPECT_LE(button.gameObject().getComponent<Image>()->fillAmount(), fill + 0.011f);
}

TEST(Skills, TheSpecialAttackPlaysItsStateAndTakesSteeringAway) {
    AttackWorld w([](combat::AttackTriggerC& a) { a.specialAttackAnimation = "Roar"; });
    w.attack->specialAttack();
    EXPECT_EQ(w.animator->currentStateName(), "Roar");
    EXPECT_FALSE(w.motor->canControl);
}
