/*
 * Moves character controllers through small scenes and checks where they stop, slide, climb, stand
 * or fall. Most tests attach a Walker, which calls move in every fixed step while the engine runs;
 * the others use simpleMove or call move directly. Expected positions come from the scene's
 * geometry combined with the controller's own radius, height, skin width, step offset and slope
 * limit, so a change to those settings can shift the results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <new>

#include "../AllocationCount.h"
#include "PhysicsScene.h"

using namespace apex;
using namespace apex::test;

namespace {

// Heights stay within 2 of zero and the steepest slope is 2 * 0.2 = 0.4, about 22 degrees, gentler
// than the 30 degree ramp used further down.
float rollingHills(const float x, const float z) { return 2.0f * std::sin(0.2f * x) * std::cos(0.2f * z); }

// The origin is the capsule centre, so the foot is half the height below it: a capsule 2 tall at y
// = 1 has its foot at 0.
float footOf(const CharacterController& cc) { return cc.transform().position().y - cc.height * 0.5f; }

}  // namespace

TEST(Controller, WalksOverHillyTerrainWithoutEverSinkingIntoIt) {
    Engine engine;
    makeTerrain(rollingHills, 129);
    auto& cc = makeController("Boar", {-40, 5, -10});
    auto& walker = cc.gameObject().addComponent<Walker>();
    walker.velocity = {6, 0, 2};
    walker.gravity = 10;
    int grounded = 0, steps = 0;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        engine.step(kFrame);
        const glm::vec3 p = cc.transform().position();
        // Checked after every frame, since a brief dip into a hill would be gone by the end of the
        // run. The margin covers rounding only.
        ASSERT_GE(footOf(cc), Terrain::active()->sampleHeight(p) - 1e-3f) << "frame " << frame;
        // The controller starts in the air at y = 5, so the first 61 frames are left out of the
        // grounded ratio.
        if (frame > 60) {
            ++steps;
            grounded += cc.isGrounded();
        }
    }
    EXPECT_GT(cc.transform().position().x, 25.0f);  // it got across
    // Of 720 frames 659 are counted, and integer division makes the bar 494 grounded frames.
    EXPECT_GT(grounded, steps * 3 / 4);  // airborne only briefly over the crests
    ASSERT_FALSE(cc.gameObject().getComponent<ContactLog>());
}

TEST(Controller, StopsAtAWallAndSlidesAlongIt) {
    Engine engine;
    makeTerrain();
    auto& wall = makeBox("Wall", {3, 2, 0}, {1, 4, 20});  // its face is at x = 2.5
    auto& cc = makeController("Boar", {0, 1, -3});
    std::vector<std::string> journal;
    auto& log = logContacts(cc.gameObject(), journal);
    auto& walker = cc.gameObject().addComponent<Walker>();
    walker.velocity = {4, 0, 4};
    walker.gravity = 10;
    engine.runSeconds(2.0);
    const glm::vec3 p = cc.transform().position();
    // The capsule's centre can come no nearer to the face than its radius; with a radius of 0.5
    // that is x = 2.
    EXPECT_LE(p.x, 2.5f - cc.radius + 1e-3f);
    EXPECT_GT(p.x, 1.8f);  // it stays close: pressed against the wall, not bounced off
    // Unhindered, 2 s at 4 units a second from z = -3 would end at 5, so the wall may cost very
    // little of the motion along it.
    EXPECT_GT(p.z, 4.0f);  // and kept going along it
    EXPECT_TRUE(hasFlag(walker.last, CollisionFlags::Sides));
    EXPECT_TRUE(hasFlag(walker.last, CollisionFlags::Below));  // still on the ground while sliding
    const bool hitWall = std::any_of(log.controllerHits.begin(), log.controllerHits.end(),
                                     [&](const ControllerHit& h) { return h.gameObject == &wall; });
    EXPECT_TRUE(hitWall);
    EXPECT_NEAR(log.controllerHits.back().normal.y, 1.0f, 1e-3f);  // the ground, reported last each move
}

TEST(Controller, ClimbsALedgeUpToItsStepOffsetButNotHigher) {
    struct Case {
        float ledge;
        bool climbs;
    };
    // Each case gets its own engine, so no ledge or controller carries over to the next.
    for (const Case c : {Case{0.2f, true}, Case{0.28f, true}, Case{0.45f, false}, Case{1.0f, false}}) {
        Engine engine;
        makeTerrain();
        // Centring the box at half the ledge height puts its top exactly at c.ledge. It ends at x
        // = 6, about as far as a climbing controller gets in 2 s at 3 units a second, so a longer
        // run would walk it off the far side.
        makeBox("Ledge", {4, c.ledge * 0.5f, 0}, {4, c.ledge, 6});  // starts at x = 2
        auto& cc = makeController("Boar", {0, 1, 0});
        auto& walker = cc.gameObject().addComponent<Walker>();
        walker.velocity = {3, 0, 0};
        walker.gravity = 10;
        engine.runSeconds(2.0);
        const float x = cc.transform().position().x;
        if (c.climbs) {
            EXPECT_GT(x, 4.0f) << c.ledge;
            // The foot may hover above the ledge by up to the skin width, so that gap is part of
            // the tolerance.
            EXPECT_NEAR(footOf(cc), c.ledge, cc.skinWidth + 0.01f) << c.ledge;
            EXPECT_TRUE(cc.isGrounded()) << c.ledge;
        } else {
            EXPECT_LT(x, 2.0f) << c.ledge;
            EXPECT_NEAR(footOf(cc), 0.0f, 1e-3f) << c.ledge;
        }
    }
}

TEST(Controller, GroundedOnlyWhenStandingOnSomething) {
    Engine engine;
    // A box 1 tall centred at -0.5 has its top at y = 0.
    makeBox("Floor", {0, -0.5f, 0}, {10, 1, 10});  // no terrain: the ground is a collider
    auto& cc = makeController("Boar", {0, 3, 0});
    auto& walker = cc.gameObject().addComponent<Walker>();
    walker.gravity = 10;
    // The foot starts at y = 2, so one frame is far too short to land.
    engine.step(kFrame);
    EXPECT_FALSE(cc.isGrounded());
    engine.runSeconds(1.5);
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_NEAR(footOf(cc), 0.0f, cc.skinWidth + 1e-3f);
    // It stays grounded while walking on the floor, step after step.
    walker.velocity = {2, 0, 0};
    // One second at 2 units a second moves it to about x = 2, well inside the floor's edge at 5.
    for (int i = 0; i < 60; ++i) {
        engine.step(kFrame);
        ASSERT_TRUE(cc.isGrounded()) << i;
    }
    // Off the edge it falls.
    engine.runSeconds(2.5);
    // From about x = 2 the edge at 5 is reached after some 1.5 s, which leaves about a second for
    // the fall.
    EXPECT_FALSE(cc.isGrounded());
    EXPECT_LT(footOf(cc), -1.0f);
}

TEST(Controller, SimpleMoveFallsUnderTheWorldsGravityAndLandsOnTheTerrain) {
    Engine engine;
    makeTerrain();
    auto& cc = makeController("Boar", {0, 21, 0});
    struct Faller : Component {
        bool grounded = false;
        // Passes zero velocity, so the whole descent comes from the gravity that simpleMove
        // applies itself; its result is kept as the grounded state.
        void fixedUpdate() override { grounded = gameObject().getComponent<CharacterController>()->simpleMove({0, 0, 0}); }
    };
    auto& faller = cc.gameObject().addComponent<Faller>();
    engine.runSeconds(1.0);
    // 1 s of free fall at 9.81 drops about 4.9 (stepwise integration drops a little more).
    EXPECT_NEAR(footOf(cc), 20.0f - 4.9f, 0.3f);
    EXPECT_FALSE(faller.grounded);
    EXPECT_NEAR(cc.velocity().y, -9.81f, 0.3f);
    engine.runSeconds(2.0);
    EXPECT_TRUE(faller.grounded);
    EXPECT_NEAR(footOf(cc), 0.0f, 1e-3f);
    EXPECT_NEAR(cc.velocity().y, 0.0f, 1e-3f);
}

TEST(Controller, WillNotWalkUpASlopeSteeperThanItsLimit) {
    for (const float degrees : {30.0f, 60.0f}) {
        Engine engine;
        // The ground is flat up to x = 2 and then rises by the tangent of the angle per unit,
        // about 0.58 at 30 degrees and 1.73 at 60.
        makeTerrain([&](const float x, float) { return x > 2.0f ? (x - 2.0f) * std::tan(glm::radians(degrees)) : 0.0f; },
                    129);
        auto& cc = makeController("Boar", {0, 1, 0});
        auto& walker = cc.gameObject().addComponent<Walker>();
        walker.velocity = {3, 0, 0};
        walker.gravity = 10;
        engine.runSeconds(3.0);
        // Unhindered, 3 s at 3 units a second reach x = 9, where the 30 degree ramp is about 4
        // high, so 2 leaves room for a slower climb. On the steep ramp the foot may still gain a
        // little, but less than one step offset.
        if (degrees < cc.slopeLimit) EXPECT_GT(footOf(cc), 2.0f) << degrees;
        else EXPECT_LT(footOf(cc), cc.stepOffset) << degrees;
    }
}

TEST(Controller, ControllersBlockEachOtherAndMovingTheObjectTeleports) {
    Engine engine;
    makeTerrain();
    auto& a = makeController("A", {0, 1, 0});
    auto& b = makeController("B", {3, 1, 0});
    auto& walker = a.gameObject().addComponent<Walker>();
    walker.velocity = {3, 0, 0};
    walker.gravity = 10;
    engine.runSeconds(2.0);
    // Two radii of 0.5 keep the centres 1 apart, so A stops at x = 2 in front of B at 3.
    EXPECT_LE(a.transform().position().x, 3.0f - 1.0f + 1e-3f);
    EXPECT_GT(a.transform().position().x, 1.8f);
    b.transform().setPosition({20, 1, 0});
    engine.step(kFrame);  // controllers follow game code's teleports by the next frame
    RaycastHit hit;
    ASSERT_TRUE(PhysicsWorld::get().raycast(Ray{{10, 1, 0}, {1, 0, 0}}, hit));
    EXPECT_EQ(hit.gameObject, &b.gameObject());
    // The ray starts at x = 10 and meets the capsule's side at 20 - 0.5 = 19.5, which shows that
    // the query sees B at its new place.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    engine.runSeconds(1.0);
    // From about x = 2, another second at 3 units a second should bring A close to 5.
    EXPECT_GT(a.transform().position().x, 4.0f);  // the way is clear now
}

TEST(Controller, AMoveAllocatesNothingOnceTheWorldIsWarm) {
    Engine engine;
    makeTerrain(rollingHills);
    makeBox("Rock", {3, 0, 0}, {1, 2, 1});
    std::vector<CharacterController*> herd;
    // Two rows of four, 1.2 apart: more than the capsule's diameter of 1, so none overlap at the
    // start.
    for (int i = 0; i < 8; ++i) herd.push_back(&makeController("Boar", {float(i % 4) * 1.2f, 2, float(i / 4) * 1.2f}));
    engine.runFrames(10);
    // Read after ten frames, so that allocations from setup and first use are not counted. The 800
    // moves below must leave it unchanged.
    const std::size_t before = gAllocations;
    for (int step = 0; step < 100; ++step)
        for (CharacterController* cc : herd) cc->move({0.05f, -0.02f, 0.01f});
    EXPECT_EQ(gAllocations, before);
}
