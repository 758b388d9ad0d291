#include <gtest/gtest.h>

#include "WorldScene.h"
#include "combat/AttackTriggerC.h"
#include "platform/input/ScriptedInput.h"
#include "platform/kit/CharacterMotor.h"
#include "world/ObstructionDetector.h"

using namespace apex;
using namespace apex::test;
using world::ObstructionDetector;

namespace {

// The predator on flat ground facing -Z, with two probes at its chest under the stop, and
// a wall `gap` units ahead of the probes (they reach 1).
struct Approach {
    explicit Approach(const char* wallTag, const float gap = 0.5f) {
        makeGround();
        player.transform().setPosition({0.0f, 1.1f, 0.0f});
        player.addComponent<CharacterController>();
        motor = &player.addComponent<CharacterMotor>();
        probes.setParent(&player, false);
        for (const float x : {-0.3f, 0.3f}) {
            GameObject& point = GameObject::create("Point");
            point.setParent(&probes, false);
            point.transform().localPosition = {x, 0.0f, -0.5f};
        }
        wall.setTag(wallTag);
        wall.transform().setPosition({0.0f, 1.0f, -0.5f - gap - 0.5f});
        wall.addComponent<BoxCollider>().size = {4.0f, 2.0f, 1.0f};
        stop = &probes.addComponent<ObstructionDetector>();
        stop->obstacleTags = {"Rock", "Tree"};
        engine.step(kFrame);
    }
    // One frame with the stick at `vertical`; whether the motor may steer after it.
    bool push(const float vertical) {
        script.axis("Vertical", vertical);
        engine.step(kFrame);
        return motor->canControl;
    }

    Engine engine;
    ScriptedInput& script = ScriptedInput::current();
    GameObject& player = GameObject::create("Predator");
    GameObject& probes = GameObject::create("Probes");
    GameObject& wall = GameObject::create("Wall");
    CharacterMotor* motor = nullptr;
    ObstructionDetector* stop = nullptr;
};

}  // namespace

TEST(ObstacleStop, ForwardIntoAnObstacleStopsItLettingGoKeepsItStoppedBackwardFreesIt) {
    Approach a("Tree");
    EXPECT_EQ(a.probes.name(), ObstructionDetector::kObjectName);
    EXPECT_EQ(a.stop->Controller.get(), a.motor);
    EXPECT_FALSE(a.push(1.0f));
    EXPECT_EQ(a.stop->rayHit.gameObject, &a.wall);
    EXPECT_FALSE(a.push(0.0f));
    EXPECT_FALSE(a.push(0.0f));
    EXPECT_TRUE(a.push(-1.0f));
    EXPECT_FALSE(a.push(0.4f));
}

TEST(ObstacleStop, OnlyAnObstacleTagWithinReachStops) {
    const struct {
        const char* wallTag;
        float gap;
        bool tagsSet;
        bool stopped;
    } cases[] = {
        {"Tree", 0.5f, true, true},
        {"Rock", 0.9f, true, true},
        {"Tree", 1.2f, true, false},   // beyond the probes' reach
        {"Enemy", 0.5f, true, false},  // a tag not on the list
        {"Tree", 0.5f, false, false},  // no tags at all: never stopped
    };
    for (const auto& c : cases) {
        Approach a(c.wallTag, c.gap);
        if (!c.tagsSet) a.stop->obstacleTags.clear();
        EXPECT_EQ(!a.push(1.0f), c.stopped) << c.wallTag << " at " << c.gap;
        EXPECT_EQ(a.stop->isBiengObstructed(-1.0f), false);
    }
}

TEST(ObstacleStop, AnAttackSuspendsTheCheck) {
    Approach a("Tree");
    auto& attacks = a.player.addComponent<combat::AttackTriggerC>();
    a.stop->Attacker = &attacks;
    attacks.isAttacking = true;
    a.motor->canControl = true;
    EXPECT_TRUE(a.push(1.0f));
    attacks.isAttacking = false;
    EXPECT_FALSE(a.push(1.0f));
}

TEST(ObstacleStop, SwitchedOffAndOnItListsEachProbeOnce) {
    Approach a("Tree");
    ASSERT_EQ(a.stop->detectionPoints.size(), 2u);
    a.stop->setEnabled(false);
    a.stop->setEnabled(true);
    a.probes.setActive(false);
    a.probes.setActive(true);
    EXPECT_EQ(a.stop->detectionPoints.size(), 2u);
    EXPECT_FALSE(a.push(1.0f));
}

// A probe placed elsewhere by the scene stays on the list after every enable.
TEST(ObstacleStop, AProbePlacedByHandStaysBesideTheChildren) {
    Engine engine;
    GameObject& owner = GameObject::create("Probes");
    GameObject& child = GameObject::create("Point");
    child.setParent(&owner, false);
    GameObject& elsewhere = GameObject::create("Snout");
    auto& stop = owner.addComponent<ObstructionDetector>();
    stop.detectionPoints = {&elsewhere};
    engine.step(kFrame);
    stop.setEnabled(false);
    stop.setEnabled(true);
    ASSERT_EQ(stop.detectionPoints.size(), 2u);
    EXPECT_EQ(stop.detectionPoints[0].get(), &elsewhere);
    EXPECT_EQ(stop.detectionPoints[1].get(), &child);
}

TEST(ObstacleStop, TriggerVolumesNeitherStopTheCatNorHideATreeBehindThem) {
    // The cat's own carcass-finding sphere surrounds its probes, and water or a
    // checkpoint may lie between it and a trunk.
    Approach a("Tree", 0.7f);
    SphereCollider& own = a.player.addComponent<SphereCollider>();
    own.radius = 1.1f;
    own.isTrigger = true;
    GameObject& water = GameObject::create("Swim");
    water.setTag("Tree");
    water.transform().setPosition({0.0f, 1.0f, -0.8f});
    BoxCollider& volume = water.addComponent<BoxCollider>();
    volume.size = {4.0f, 2.0f, 0.2f};
    volume.isTrigger = true;
    a.engine.step(kFrame);
    EXPECT_FALSE(a.push(1.0f));
    EXPECT_EQ(a.stop->rayHit.gameObject, &a.wall);
    a.wall.setActive(false);
    EXPECT_TRUE(a.push(1.0f));
}
