/*
 * Checks a wandering animal's loop of two states, standing as 0 and walking as 1, with the wait
 * clock deciding when to change. Roamer builds an engine, ground and a hare, and framesInState
 * steps the engine until the state changes, so durations are measured in frames of a 60th of a
 * second. Other tests disturb the loop with bumps, freezing, disabling or missing parts and then
 * check state, clock, clip and position.
 */
#include <gtest/gtest.h>

#include <set>

#include "WorldScene.h"
#include "platform/anim/Animation.h"
#include "world/MyPatrollingAIScript.h"

using namespace apex;
using namespace apex::test;
using world::GlobalConditionC;
using world::MyPatrollingAIScript;

namespace {

// What the hare is moved by: a CharacterController, a kinematic Rigidbody with a box, or neither.
enum class Mover { Controller, Body, Nothing };

// A wandering hare on flat ground, with walk and idle clips on its model.
struct Roamer {
    explicit Roamer(const Mover mover = Mover::Controller, const glm::vec3& at = {0.0f, 1.0f, 0.0f}) {
        animal.transform().setPosition(at);
        if (mover == Mover::Controller) animal.addComponent<CharacterController>();
        if (mover == Mover::Body) {
            animal.addComponent<BoxCollider>();
            auto& body = animal.addComponent<Rigidbody>();
            body.isKinematic = true;
            body.useGravity = false;
        }
        model.setParent(&animal, false);
        clips = &model.addComponent<Animation>();
        // No clip starts by itself, so one found playing was started by the script.
        clips->playAutomatically = false;
        clips->addClip("Walk", 1.0f, WrapMode::Loop);
        clips->addClip("Idle", 1.0f, WrapMode::Loop);
        ai = &animal.addComponent<MyPatrollingAIScript>();
        ai->mainModel = &model;
        ai->movingAnimation = "Walk";
        ai->idleAnimation = "Idle";
    }
    // Frames until the state changes from what it is now (at most `limit`).
    int framesInState(const int limit = 2000) {
        const int was = ai->state;
        int frames = 0;
        // Gives back the limit when the state does not change, 2000 frames being about 33 s, so a
        // stuck animal fails its check and does not hang the test.
        while (ai->state == was && frames < limit) {
            engine.step(kFrame);
            ++frames;
        }
        return frames;
    }
    glm::vec3 at() const { return animal.transform().position(); }

    // Members are built in the order written, and the initialisers below create objects in the
    // world, so the engine and the reset globals come first. The pointers stay null until the
    // constructor body sets them.
    Engine engine;
    FreshGlobals globals;
    GameObject& ground = makeGround();
    GameObject& animal = GameObject::create("Hare");
    GameObject& model = GameObject::create("Model");
    Animation* clips = nullptr;
    MyPatrollingAIScript* ai = nullptr;
};

}  // namespace

TEST(Roaming, StandsAndWalksForItsDurationsInTurn) {
    const struct {
        float idle, move;
    } cases[] = {{2.0f, 3.0f}, {0.5f, 1.0f}, {1.0f, 0.25f}};
    for (const auto& c : cases) {
        Roamer r;
        r.ai->idleDuration = c.idle;
        r.ai->moveDuration = c.move;
        for (int round = 0; round < 2; ++round) {
            // Two seconds make 120 frames; the slack of 2.5 frames absorbs start-up and rounding.
            // The second round shows that the clock starts again from zero at each change.
            EXPECT_NEAR(r.framesInState(), c.idle * 60.0f, 2.5f) << c.idle << " standing, round " << round;
            EXPECT_EQ(r.ai->state, 1);
            EXPECT_TRUE(r.clips->isPlaying("Walk"));
            EXPECT_NEAR(r.framesInState(), c.move * 60.0f, 2.5f) << c.move << " walking, round " << round;
            EXPECT_EQ(r.ai->state, 0);
            EXPECT_TRUE(r.clips->isPlaying("Idle"));
        }
    }
}

TEST(Roaming, AWalkOfTheDefaultsGoesTwelveUnitsStraightAlongItsHeadingOverTheGround) {
    for (const Mover mover : {Mover::Controller, Mover::Body}) {
        Roamer r(mover);
        r.framesInState();  // stands 2 s
        const glm::vec3 start = r.at();
        // Read after the standing phase, because the turn to a new heading comes at the moment the
        // walk begins.
        const glm::vec3 heading = r.animal.transform().forward();
        r.framesInState();  // walks 3 s
        const glm::vec3 moved = r.at() - start;
        // Twelve units in a walk of 3 s mean a default speed of 4 units a second, whichever
        // component does the moving.
        EXPECT_NEAR(glm::length(moved), 12.0f, 0.15f) << (mover == Mover::Body ? "body" : "controller");
        EXPECT_GT(glm::dot(glm::normalize(moved), heading), 0.999f);
        EXPECT_NEAR(moved.y, 0.0f, 0.01f);  // no gravity of its own, and the ground never turned it
        r.engine.runSeconds(1.0);
        EXPECT_NEAR(glm::length(r.at() - start), 12.0f, 0.15f) << "it stands still while standing";
    }
}

TEST(Roaming, EveryNewHeadingIsAWholeYawFrom45To134KeepingPitchAndRoll) {
    Roamer r;
    // A fixed seed makes the 3000 draws over 90 values, about 33 for each, give the same set on
    // every run.
    Random::seed(11);
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i) {
        // 37 shares no factor with 360, so the starting yaws run through every whole degree. The
        // result must stay in one fixed range whatever the start, so the new yaw replaces the old
        // one and is not added to it.
        const float before = static_cast<float>((i * 37) % 360);
        r.animal.transform().setEulerAngles({8.0f, before, 4.0f});
        r.ai->wait = 1.5f;
        r.ai->RandomTurning();
        const glm::vec3 e = r.animal.transform().eulerAngles();
        const int yaw = static_cast<int>(std::lround(e.y));
        ASSERT_NEAR(e.y, static_cast<float>(yaw), 1e-3f) << "from " << before;
        ASSERT_GE(yaw, 45);
        ASSERT_LE(yaw, 134);
        ASSERT_NEAR(e.x, 8.0f, 1e-3f);
        ASSERT_NEAR(e.z, 4.0f, 1e-3f);
        ASSERT_EQ(r.ai->state, 1);
        ASSERT_EQ(r.ai->wait, 0.0f);
        seen.insert(yaw);
    }
    EXPECT_EQ(seen.size(), 90u);  // every whole degree of the range comes up
}

TEST(Roaming, OnlyTheGroundOnLayerZeroLetsItKeepItsHeading) {
    const struct {
        const char* name;
        int layer;
        bool turns;
    } cases[] = {
        {"Terrain", 0, false},       {"JungleTerrain_2", 0, false}, {"Terrain", 8, true},
        {"terrain", 0, true},        {"Tree", 0, true},             {"Wall", 0, true},
    };
    for (const auto& c : cases) {
        Roamer r;
        // Walking along -X, straight at a block one unit ahead.
        r.animal.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
        // Set by hand to skip the idle phase. The near face of the block is at x = -1.5, which a
        // walk of 4 units a second reaches well within the half second.
        r.ai->state = 1;
        GameObject& block = GameObject::create(c.name);
        block.setLayer(c.layer);
        block.transform().setPosition({-2.0f, 1.0f, 0.0f});
        block.addComponent<BoxCollider>().size = {1.0f, 4.0f, 6.0f};
        r.engine.runSeconds(0.5);
        // A turn starts its walk anew, so less of the half second shows on its clock.
        EXPECT_EQ(r.ai->wait < 0.45f, c.turns) << c.name << " on layer " << c.layer << ", wait " << r.ai->wait;
        EXPECT_EQ(r.ai->state, 1);
    }
}

TEST(Roaming, ABumpWhileStandingSetsItWalkingAtOnceAndAHeldTouchIsOneBump) {
    Roamer r;
    GameObject& block = GameObject::create("Rock");
    block.transform().setPosition({0.0f, 1.0f, -1.2f});
    block.addComponent<BoxCollider>().size = {4.0f, 4.0f, 1.0f};
    r.animal.transform().setEulerAngles({0.0f, 0.0f, 0.0f});  // facing the rock, touching
    // Merely standing against the rock for a frame must not set it off.
    r.engine.step(kFrame);
    ASSERT_EQ(r.ai->state, 0);
    // A push into the rock (as a shove would) is a bump: off it goes.
    r.animal.getComponent<CharacterController>()->move({0.0f, 0.0f, -0.3f});
    // No engine step lies between the move and this check, so the bump is handled inside move
    // itself.
    EXPECT_EQ(r.ai->state, 1);
    EXPECT_EQ(r.ai->wait, 0.0f);
    const float yaw = r.animal.transform().eulerAngles().y;
    EXPECT_GE(yaw, 44.9f);
    EXPECT_LE(yaw, 134.1f);
}

TEST(Roaming, AFrozenAnimalStandsWithItsClockAtZeroThenStandsAFullIdleBeforeWalking) {
    for (const bool global : {false, true}) {
        Roamer r;
        r.framesInState();  // into its walk
        r.engine.runSeconds(1.0);
        ASSERT_EQ(r.ai->state, 1);
        if (global) GlobalConditionC::freezeAll = true;
        else r.ai->freeze = true;
        // One step lets the freeze take hold before the resting place is noted.
        r.engine.step(kFrame);
        const glm::vec3 held = r.at();
        // Five seconds outlast both the idle and the walk, so a clock that still ran would show.
        r.engine.runSeconds(5.0);
        EXPECT_EQ(r.ai->state, 0) << (global ? "freezeAll" : "freeze");
        EXPECT_EQ(r.ai->wait, 0.0f);
        EXPECT_TRUE(r.clips->isPlaying("Idle"));
        EXPECT_NEAR(glm::length(r.at() - held), 0.0f, 1e-4f);
        GlobalConditionC::freezeAll = false;
        r.ai->freeze = false;
        EXPECT_NEAR(r.framesInState(), r.ai->idleDuration * 60.0f, 2.5f);
        EXPECT_EQ(r.ai->state, 1);
    }
}

TEST(Roaming, WithNothingToMoveItItStillChangesStateAndClipButStaysPut) {
    for (const Mover mover : {Mover::Nothing, Mover::Controller}) {
        Roamer r(mover, {5.0f, 1.0f, 5.0f});
        // A switched-off controller holds it too, even with a body beside it.
        if (mover == Mover::Controller) {
            r.animal.getComponent<CharacterController>()->setEnabled(false);
            r.animal.addComponent<Rigidbody>().isKinematic = true;
        }
        r.framesInState();
        EXPECT_EQ(r.ai->state, 1);
        EXPECT_TRUE(r.clips->isPlaying("Walk"));
        r.engine.runSeconds(1.0);
        // Compared exactly, because not even a small drift is allowed.
        EXPECT_EQ(r.at(), glm::vec3(5.0f, 1.0f, 5.0f));
        r.framesInState();
        EXPECT_EQ(r.ai->state, 0);
    }
}

TEST(Roaming, SwitchedOffItKeepsItsStateAndClockAndGoesOnFromThem) {
    Roamer r;
    r.engine.runSeconds(1.0);
    r.ai->setEnabled(false);
    const float clock = r.ai->wait;
    r.engine.runSeconds(5.0);
    EXPECT_EQ(r.ai->state, 0);
    EXPECT_EQ(r.ai->wait, clock);
    r.ai->setEnabled(true);
    // About 1 s of the 2 s was used before the switch, so about 60 frames remain; the 5 s spent
    // disabled do not count.
    EXPECT_NEAR(r.framesInState(), (r.ai->idleDuration - clock) * 60.0f, 2.5f);
}

TEST(Roaming, WithoutAModelItPlaysTheClipsOnItsOwnObject) {
    Engine engine;
    FreshGlobals globals;
    GameObject& animal = GameObject::create("Hare");
    auto& clips = animal.addComponent<Animation>();
    clips.playAutomatically = false;
    clips.addClip("Walk", 1.0f, WrapMode::Loop);
    auto& ai = animal.addComponent<MyPatrollingAIScript>();
    ai.movingAnimation = "Walk";
    engine.step(kFrame);
    // mainModel was left unset, so the first step must have filled it in.
    EXPECT_EQ(ai.mainModel.get(), &animal);
    engine.runSeconds(2.1);
    EXPECT_TRUE(clips.isPlaying("Walk"));
}
