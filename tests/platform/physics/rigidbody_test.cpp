/*
 * Runs rigid bodies through the engine and checks where they end up, which contacts they report
 * and which colliders they pass through. Scenes are set up, stepped for a fixed time and compared
 * with values from simple mechanics, with tolerances that leave room for stepwise integration and
 * settling. Contacts reach the tests through journals and contact logs, and collision filters are
 * set on the world before the stepping they should affect.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsScene.h"

using namespace apex;
using namespace apex::test;

namespace {

// The steepest slope is 2 * 0.05 = 0.1, under 6 degrees, gentle enough for a crate to come to rest
// on.
float gentleHills(const float x, const float z) { return 2.0f * std::sin(0.05f * x) * std::cos(0.05f * z); }

Rigidbody& makeBall(const std::string& name, const glm::vec3& at, const float radius) {
    auto& o = makeSphere(name, at, radius);
    return o.addComponent<Rigidbody>();
}

}  // namespace

TEST(Rigidbody, FallsAndComesToRestOnTheTerrain) {
    Engine engine;
    makeTerrain(gentleHills);
    auto& crate = makeBox("Crate", {5, 6, 3}, {1, 1, 1}).addComponent<Rigidbody>();  // a ball would roll away
    engine.runSeconds(0.5);
    // Half a second of free fall gives about -4.9 and covers some 1.2 units, so the crate is still
    // well above hills that are at most 2 high.
    EXPECT_LT(crate.velocity().y, -3.0f);  // falling freely
    engine.runSeconds(4.0);
    const glm::vec3 p = crate.transform().position();
    // The centre rests half an edge above the ground. The margin allows for the crate tilting with
    // the slope, while the height is sampled only under its centre.
    EXPECT_NEAR(p.y, Terrain::active()->sampleHeight(p) + 0.5f, 0.1f);
    EXPECT_LT(glm::length(crate.velocity()), 0.05f);
}

TEST(Rigidbody, SmallFastBodiesDoNotTunnelThroughTheGround) {
    // At 60 units a second, a step of 0.02 s covers 1.2 units, six times the stone's diameter of
    // 0.2. Testing for overlap only at the end of each step could therefore miss the surface.
    for (const float speed : {20.0f, 60.0f}) {
        Engine engine;
        makeTerrain(gentleHills);
        auto& stone = makeBall("Stone", {2, 3, 1}, 0.1f);
        stone.setVelocity({0, -speed, 0});
        engine.runSeconds(1.0);
        const glm::vec3 p = stone.transform().position();
        EXPECT_GT(p.y, Terrain::active()->sampleHeight(p) - 0.05f) << speed;
    }
}

TEST(Rigidbody, CollisionEnterReachesBothObjectsOnceWithTheContact) {
    Engine engine;
    std::vector<std::string> journal;
    auto& ground = makeTerrain();
    auto& groundLog = logContacts(ground, journal);
    auto& ball = makeBall("Ball", {0, 3, 0}, 0.5f);
    auto& ballLog = logContacts(ball.gameObject(), journal);
    engine.runSeconds(2.0);
    // Exactly one line for each side: the ball stays in contact after landing, and that must not
    // be reported as another enter.
    ASSERT_EQ(count(journal, "Ball:collision:Terrain"), 1);
    ASSERT_EQ(count(journal, "Terrain:collision:Ball"), 1);
    const Collision& hit = ballLog.collisions.front();
    EXPECT_EQ(hit.collider, ground.getComponent<TerrainCollider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);  // from the ground toward the ball
    EXPECT_NEAR(hit.point.y, 0.0f, 0.1f);
    // Fell 2.5 units: about 7 m/s at impact, downward relative to the ground.
    EXPECT_NEAR(hit.relativeVelocity.y, -7.0f, 0.4f);
    // The ground's record mirrors the ball's: it names the other party's body, and both the normal
    // and the relative velocity change sign.
    const Collision& seen = groundLog.collisions.front();
    EXPECT_EQ(seen.rigidbody, &ball);
    EXPECT_NEAR(seen.normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(seen.relativeVelocity.y, 7.0f, 0.4f);
}

TEST(Rigidbody, IgnoredPairsPassThroughAndLeaveTheTableWithTheirColliders) {
    Engine engine;
    auto& world = PhysicsWorld::get();
    auto& shelf = makeBox("Shelf", {0, 0, 0}, {4, 0.5f, 4});
    auto& ghost = makeBall("Ghost", {0, 2, 0}, 0.3f);
    auto& rock = makeBall("Rock", {1, 2, 0}, 0.3f);
    const auto& shelfBox = *shelf.getComponent<BoxCollider>();
    world.ignoreCollision(*ghost.gameObject().getComponent<SphereCollider>(), shelfBox);
    world.ignoreCollision(*rock.gameObject().getComponent<SphereCollider>(), shelfBox);
    // Passing false takes the pair out again, so only the ghost's pair is left to be counted.
    world.ignoreCollision(*rock.gameObject().getComponent<SphereCollider>(), shelfBox, false);
    EXPECT_EQ(world.ignoredPairCount(), 1u);
    engine.runSeconds(1.5);
    EXPECT_LT(ghost.transform().position().y, -3.0f);  // fell through the shelf
    // The shelf's top is at 0.25, and the ball's radius of 0.3 is added to reach its centre.
    EXPECT_NEAR(rock.transform().position().y, 0.25f + 0.3f, 0.05f);  // rests on it
    // A long session spawns and destroys many such pairs: the table must not keep them.
    for (int i = 0; i < 50; ++i) {
        auto& shot = makeBall("Shot", {0, 5, 0}, 0.1f);
        world.ignoreCollision(*shot.gameObject().getComponent<SphereCollider>(), shelfBox);
        destroy(shot.gameObject(), 0.1f);
    }
    // No step has run since the loop, so the delayed destroys are still pending: 50 shots plus the
    // ghost.
    EXPECT_EQ(world.ignoredPairCount(), 51u);
    engine.runSeconds(0.5);
    // Half a second outlasts the 0.1 s delay, so the shots' pairs leave with them. The ghost is
    // still alive and keeps its own.
    EXPECT_EQ(world.ignoredPairCount(), 1u);
    // The ghost remains, so this checks that a pair also goes when its other collider is
    // destroyed.
    destroy(shelf);
    engine.step(kFrame);
    EXPECT_EQ(world.ignoredPairCount(), 0u);
}

TEST(Rigidbody, TheLayerMatrixDecidesWhatCollides) {
    Engine engine;
    auto& world = PhysicsWorld::get();
    auto& floor = makeBox("Floor", {0, 0, 0}, {10, 1, 10});
    floor.setLayer(6);
    auto& a = makeBall("A", {-2, 2, 0}, 0.3f);
    a.gameObject().setLayer(5);
    auto& b = makeBall("B", {2, 2, 0}, 0.3f);
    b.gameObject().setLayer(7);
    world.setLayerCollision(5, 6, false);
    // Set as (5, 6) and read as (6, 5): the order of the layers must not matter.
    EXPECT_FALSE(world.layersCollide(6, 5));
    engine.runSeconds(1.5);
    EXPECT_LT(a.transform().position().y, -3.0f);
    // The floor's top at 0.5 plus the radius of 0.3. B is on layer 7, which shows that only the
    // pair 5 and 6 was switched off.
    EXPECT_NEAR(b.transform().position().y, 0.8f, 0.05f);
}

TEST(Rigidbody, ForceModesChangeVelocityAsNamed) {
    struct Case {
        ForceMode mode;
        float expected;  // x velocity after one step, for 2 units of push on a body of mass 4
    };
    // Force is divided by mass and scaled by the step: 2 / 4 * 0.02 = 0.01. Acceleration leaves
    // the mass out and gives 0.04, Impulse leaves the step out and gives 0.5, and VelocityChange
    // applies the full 2.
    for (const Case c : {Case{ForceMode::Force, 2.0f / 4 * 0.02f}, Case{ForceMode::Acceleration, 2.0f * 0.02f},
                         Case{ForceMode::Impulse, 2.0f / 4}, Case{ForceMode::VelocityChange, 2.0f}}) {
        Engine engine;
        auto& body = makeBall("Body", {0, 0, 0}, 0.5f);
        body.mass = 4.0f;
        body.useGravity = false;
        engine.step(kFrame);  // starts it
        body.addForce({2, 0, 0}, c.mode);
        // The world is stepped directly, so exactly one step of a known length acts on the push,
        // whatever the frame timing.
        PhysicsWorld::get().fixedStep(0.02f);
        EXPECT_NEAR(body.velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        EXPECT_NEAR(body.velocity().y, 0.0f, 1e-6f);
    }
}

TEST(Rigidbody, KinematicBodiesGoWhereTheyAreToldAndPushDynamicOnes) {
    Engine engine;
    makeTerrain();
    auto& pusher = makeBox("Pusher", {0, 0.5f, 0}, {1, 1, 1});
    auto& rb = pusher.addComponent<Rigidbody>();
    rb.isKinematic = true;
    auto& crate = makeBox("Crate", {1.6f, 0.5f, 0}, {1, 1, 1});
    crate.addComponent<Rigidbody>();
    struct Drive : Component {
        void fixedUpdate() override {
            auto* body = gameObject().getComponent<Rigidbody>();
            // The target is relative to the body's current position, so it advances at 2 units a
            // second and reaches x = 2 after one second.
            body->movePosition(body->position() + glm::vec3(2, 0, 0) * Time::deltaTime());
        }
    };
    pusher.addComponent<Drive>();
    engine.runSeconds(1.0);
    EXPECT_NEAR(pusher.transform().position().x, 2.0f, 0.05f);
    EXPECT_NEAR(pusher.transform().position().y, 0.5f, 1e-4f);  // no gravity on it
    // The pusher's front face ends at 2 + 0.5 = 2.5, so the crate's centre has to be at about 3 or
    // beyond.
    EXPECT_GT(crate.transform().position().x, 2.9f);             // shoved ahead
}

TEST(Rigidbody, TheSameSceneRunsTheSameTwice) {
    const auto run = [] {
        Engine engine;
        makeTerrain(gentleHills);
        std::vector<Rigidbody*> balls;
        // Neighbours start about 1.16 apart, clear of the 0.8 diameter, but only 0.73 apart
        // horizontally, so they can knock into each other as they land.
        for (int i = 0; i < 12; ++i) balls.push_back(&makeBall("Ball", {i * 0.7f, 3.0f + i * 0.9f, i * 0.2f}, 0.4f));
        engine.runSeconds(3.0);
        // Positions are copied out as plain numbers because the engine and its bodies are gone
        // once the run returns.
        std::vector<float> out;
        for (const Rigidbody* b : balls)
            for (int k = 0; k < 3; ++k) out.push_back(b->transform().position()[k]);
        return out;
    };
    // Compared without a tolerance, so any state carried over from the first engine, or any
    // dependence on memory addresses, could show up as a difference.
    EXPECT_EQ(run(), run());
}

TEST(Rigidbody, ABodyWhoseOnlyColliderIsATriggerStillFliesAndReportsWhatItCrosses) {
    Engine engine;
    std::vector<std::string> journal;
    auto& wall = makeBox("Wall", {0, 0, 5}, {4, 4, 0.5f});
    logContacts(wall, journal);
    auto& arrow = makeSphere("Arrow", {0, 0, 0}, 0.2f, true);
    auto& rb = arrow.addComponent<Rigidbody>();
    rb.useGravity = false;
    rb.setVelocity({0, 0, 10});
    logContacts(arrow, journal);
    engine.runSeconds(1.0);
    EXPECT_GT(arrow.transform().position().z, 9.0f);  // passed through: it blocks nothing
    // The wall is solid and has no Rigidbody, yet it must still hear of the trigger passing
    // through, and only once.
    EXPECT_EQ(count(journal, "Wall:enter:Arrow"), 1);
    // The arrow touches the wall from z = 4.55 to 5.45, roughly 0.46 s to 0.55 s into the flight,
    // so the exit falls well within the second that was run.
    EXPECT_EQ(count(journal, "Arrow:exit:Wall"), 1);
}
