/*
 * Asks the physics world for raycasts, overlaps and terrain heights in scenes whose answers can be
 * worked out by hand. The Row fixture lays out a fresh line of colliders for each of its tests,
 * while the others build what they need themselves. Most queries run straight after setup without
 * an engine step, so they rely on the world taking in new colliders and moved transforms at query
 * time. The last test pins down where that differs for static objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <algorithm>

#include "PhysicsScene.h"

using namespace apex;
using namespace apex::test;

namespace {

// Three crates in a row along +Z from the origin, a trigger in front of them and an
// object on layer 3 among them.
struct Row : ::testing::Test {
    // Members initialise in declaration order, so the engine has to stay first: the world
    // reference and the objects below are obtained while it is alive.
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::get();
    // Spans z = 2 to 4 on the axis, so a forward ray meets it before any box.
    GameObject& fog = makeSphere("Fog", {0, 0, 3}, 1.0f, true);
    // The boxes are 2 deep, so their front faces lie at z = 5, 9 and 13. The distances expected
    // below come from these.
    GameObject& near = makeBox("Near", {0, 0, 6}, {2, 2, 2});
    GameObject& mid = makeBox("Mid", {0, 0, 10}, {2, 2, 2});
    GameObject& far = makeBox("Far", {0, 0, 14}, {2, 2, 2});
    const Ray forward{{0, 0, 0}, {0, 0, 1}};
    void SetUp() override { near.setLayer(3); }
};

}  // namespace

TEST_F(Row, ClosestHitGivesColliderObjectPointNormalAndDistance) {
    RaycastHit hit;
    ASSERT_TRUE(world.raycast(forward, hit, kInfinity, kAllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.gameObject, &near);
    EXPECT_EQ(hit.collider, near.getComponent<BoxCollider>());
    // The box has no Rigidbody, so the hit must report none.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 5.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // The front face is 5 away, so a limit of 4.9 ends the ray just short of it.
    EXPECT_FALSE(world.raycast(forward, hit, 4.9f, kAllLayers, QueryTriggers::Ignore));
}

TEST_F(Row, MasksAndTriggerChoicePickWhatTheRayCanHit) {
    struct Case {
        LayerMask mask;
        QueryTriggers triggers;
        const GameObject* expected;
    };
    // The nearest collider that passes both the layer mask and the trigger choice should win. Each
    // row removes other candidates: ignoring triggers drops the fog, clearing bit 3 also drops the
    // near box, and nothing in the row is on layer 7.
    const Case cases[] = {
        {kAllLayers, QueryTriggers::Hit, &fog},                 // triggers are hit by default
        {kAllLayers, QueryTriggers::Ignore, &near},
        {kAllLayers & ~layerBit(3), QueryTriggers::Ignore, &mid},  // near is on layer 3
        {layerBit(3), QueryTriggers::Hit, &near},
        {layerBit(7), QueryTriggers::Hit, nullptr},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = world.raycast(forward, hit, kInfinity, c.mask, c.triggers);
        // The hit is read only when the ray found something; a miss is compared as null.
        EXPECT_EQ(found ? hit.gameObject : nullptr, c.expected) << "mask " << c.mask;
    }
}

TEST_F(Row, ARayStartingInsideAColliderSkipsIt) {
    const GameObject& capsule = GameObject::create("Post");
    const_cast<GameObject&>(capsule).transform().setPosition({0, 0, 18});
    const_cast<GameObject&>(capsule).addComponent<CapsuleCollider>();
    struct Case {
        glm::vec3 origin;
        const GameObject* expected;
    };
    // Each origin lies inside the collider to be skipped, and the answer is the next one along +Z.
    // For example, (0.9, 0.9, 6.9) is still inside the near box, which spans -1 to 1 across and 5
    // to 7 in depth, so the middle box is expected. The third row shows that triggers are skipped
    // in the same way, although this query does hit triggers.
    const Case cases[] = {
        {{0, 0, 6}, &mid},            // centre of a box
        {{0.9f, 0.9f, 6.9f}, &mid},   // corner of a box
        {{0, 0, 3.5f}, &near},        // inside the trigger
        {{0, 0.5f, 10}, &far},        // inside the middle box
        {{0, 0.6f, 14.5f}, &capsule},  // inside the far box, then the capsule behind
        {{0, 0.7f, 18}, nullptr},     // inside the capsule, nothing behind
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = world.raycast(Ray{c.origin, {0, 0, 1}}, hit);
        EXPECT_EQ(found ? hit.gameObject : nullptr, c.expected) << c.origin.z;
    }
}

TEST_F(Row, AllHitsComeNearestFirstOncePerCollider) {
    const auto hits = world.raycastAll(forward);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.gameObject->name());
    // Compared without sorting, so both the order and the absence of duplicates are checked. The
    // trigger is listed too, since the default is to hit triggers.
    EXPECT_EQ(names, (std::vector<std::string>{"Fog", "Near", "Mid", "Far"}));
    // Index 2 is the middle box, whose front face is at 10 - 1 = 9.
    EXPECT_NEAR(hits[2].distance, 9.0f, 1e-3f);
}

TEST_F(Row, QueriesSeeTransformsMovedThisFrame) {
    // No engine step follows, so the bounds, the raycast and the overlap must each pick up the new
    // position by themselves.
    near.transform().setPosition({0, 0, 20});
    const Bounds box = near.getComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(glm::length(box.center() - glm::vec3(0, 0, 20)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(box.size() - glm::vec3(2, 2, 2)), 0.0f, 1e-4f);
    RaycastHit hit;
    ASSERT_TRUE(world.raycast(forward, hit, kInfinity, kAllLayers, QueryTriggers::Ignore));
    // The near box now sits behind the others, which leaves the middle one as the first solid hit.
    EXPECT_EQ(hit.gameObject, &mid);
    EXPECT_EQ(world.overlapSphere({0, 0, 20}, 0.5f).size(), 1u);
    // A new size takes effect by the next fixed step.
    mid.getComponent<BoxCollider>()->size = {2, 2, 6};
    // A frame need not contain a fixed step, so two are run to give the new size time to take
    // effect.
    engine.step(kFrame);
    engine.step(kFrame);
    ASSERT_TRUE(world.raycast(forward, hit, kInfinity, kAllLayers, QueryTriggers::Ignore));
    // A depth of 6 centred at z = 10 reaches from 7 to 13, so the front face has moved from 9 to
    // 7.
    EXPECT_NEAR(hit.distance, 7.0f, 1e-3f);
}

TEST(Raycast, FindsTheTerrainSurfaceAndItsNormalFromAbove) {
    Engine engine;
    makeTerrain([](const float x, const float) { return 0.5f * x; });  // a 26.6 degree ramp up +X
    RaycastHit hit;
    ASSERT_TRUE(PhysicsWorld::get().raycastDown({4, 50, 3}, hit));
    EXPECT_EQ(hit.gameObject->name(), "Terrain");
    // At x = 4 the ramp is 0.5 * 4 = 2 high.
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
    // A slope of 0.5 has the normal (-0.5, 1, 0) divided by sqrt(1.25), which gives -0.4472 and
    // 0.8944.
    EXPECT_NEAR(hit.normal.x, -0.4472f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 0.8944f, 1e-3f);
    EXPECT_NEAR(Terrain::active()->sampleHeight({4, 0, 3}), 2.0f, 1e-4f);
    EXPECT_FALSE(PhysicsWorld::get().raycastDown({4, 1.5f, 3}, hit));  // under the ground looking down
}

TEST(TerrainHeight, AnyPositionReadsAHeightOnTheGrid) {
    // A position gone bad (a NaN frame time, a runaway body) must read the grid, not past it.
    const auto grid = TerrainData::fromFunction(5, 4, 2.0f, {0, 1, 0}, [](const float x, const float z) { return x + 10 * z; });
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Positions far outside read the nearest edge, so these two are the low and the high corner of
    // the grid.
    const float lowest = grid->sampleHeight(-100, -100), highest = grid->sampleHeight(100, 100);
    // NaN is expected to read as the low edge and each infinity as the edge on its own side, so
    // (nan, inf) equals (-100, 100). The clamp must come before any conversion to an index,
    // because converting NaN or 1e30 to an integer is undefined in C++.
    const struct {
        float x, z, expected;
    } cases[] = {
        {nan, nan, lowest}, {inf, inf, highest}, {-inf, -inf, lowest}, {nan, inf, grid->sampleHeight(-100, 100)},
        {1e30f, -1e30f, grid->sampleHeight(100, -100)}, {0, 0, 1.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(grid->sampleHeight(c.x, c.z), c.expected) << c.x << " " << c.z;
    EXPECT_TRUE(std::isfinite(grid->normalAt(nan, 0).y));

    TerrainData shortOfHeights = *grid;
    // A 5 by 4 grid needs 20 heights. With only 3, sampling must fall back to the origin's y of 1
    // instead of indexing past the end.
    shortOfHeights.heights.resize(3);
    EXPECT_FLOAT_EQ(shortOfHeights.sampleHeight(1, 1), 1.0f) << "too few heights for the grid: the base height";
}

TEST(OverlapSphere, NeverReportsTheTerrainAndTestsTheRealShapes) {
    Engine engine;
    makeTerrain();
    auto& crate = makeBox("Crate", {3, 0.5f, 0}, {1, 1, 1});  // its corner (2.5, 0, -0.5) is 2.55 from the origin
    // The centre is sqrt(0.5^2 + 2.8^2) = 2.84 away, less the radius of 0.5.
    auto& ball = makeSphere("Ball", {0, 0.5f, -2.8f}, 0.5f);  // 2.34 from the origin
    // Its surface is 2 - 0.5 = 1.5 from the origin, so a query of radius 1 misses it and one of
    // 2.4 reaches it.
    auto& zone = makeSphere("Zone", {-2, 0, 0}, 0.5f, true);
    zone.setLayer(4);
    auto& world = PhysicsWorld::get();
    const auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (const Collider* c : found) out.push_back(c->gameObject().name());
        // Sorted so that the checks do not depend on the order in which the overlap lists its
        // colliders.
        std::sort(out.begin(), out.end());
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(world.overlapSphere({0, 0, 0}, 1.0f)), Names{});  // the ground under it does not count
    EXPECT_EQ(names(world.overlapSphere({0, 0, 0}, 2.4f)), (Names{"Ball", "Zone"}));  // box's bounds reach, box does not
    EXPECT_EQ(names(world.overlapSphere({0, 0, 0}, 2.6f)), (Names{"Ball", "Crate", "Zone"}));
    EXPECT_EQ(names(world.overlapSphere({0, 0, 0}, 2.6f, kAllLayers, QueryTriggers::Ignore)), (Names{"Ball", "Crate"}));
    EXPECT_EQ(names(world.overlapSphere({0, 0, 0}, 2.6f, layerBit(4))), Names{"Zone"});
    (void)crate;
    (void)ball;
}

TEST(OverlapSphere, TheBufferFormFillsWhatFitsAndCountsEverything) {
    Engine engine;
    for (int i = 0; i < 5; ++i) makeSphere("Rock", {float(i), 0, 0}, 0.3f);
    Collider* buffer[3] = {};
    // The result is the number found, not the number stored: 5 here with only 3 slots filled. A
    // caller must cap it at the buffer's size before walking the buffer.
    EXPECT_EQ(PhysicsWorld::get().overlapSphere({2, 0, 0}, 10.0f, buffer), 5u);
    EXPECT_TRUE(std::all_of(std::begin(buffer), std::end(buffer), [](Collider* c) { return c != nullptr; }));
    EXPECT_EQ(PhysicsWorld::get().overlapSphere({2, 0, 0}, 10.0f).size(), 5u);
}

TEST(Raycast, RoundShapesAndMeshesGiveExactDistancesAndNormals) {
    Engine engine;
    auto& world = PhysicsWorld::get();
    makeSphere("Ball", {0, 0, 10}, 2.0f);
    auto& post = GameObject::create("Post");
    post.transform().setPosition({5, 0, 10});
    // The turn about Z lays the capsule's long axis along X.
    post.transform().setEulerAngles({0, 0, 90});  // lying along X
    auto& cap = post.addComponent<CapsuleCollider>();
    cap.radius = 1.0f;
    // The height includes both rounded ends, so the capsule spans x = 2 to 8. The ray from x = 12
    // therefore travels 4, and the one from y = 5 also travels 4, down to the side at the radius
    // of 1.
    cap.height = 6.0f;
    auto& ramp = GameObject::create("Ramp");
    ramp.transform().setPosition({-10, 0, 0});
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = {{-2, 0, -2}, {2, 2, -2}, {2, 2, 2}, {-2, 0, 2}};  // rises 2 over 4 along X
    // Two triangles share the diagonal from vertex 0 to vertex 2 and together make the sloping
    // rectangle.
    mesh->indices = {0, 1, 2, 0, 2, 3};
    ramp.addComponent<MeshCollider>().mesh = mesh;
    struct Case {
        Ray ray;
        const char* object;
        float distance;
        glm::vec3 normal;
    };
    // A rise of 2 over 4 has the normal (-1, 2, 0) / sqrt(5). At the ramp's middle the surface is
    // at y = 1, hence 10 - 1 = 9 from above and 1 + 5 = 6 from below.
    const float s = 1.0f / std::sqrt(5.0f);
    const Case cases[] = {
        {{{0, 0, 0}, {0, 0, 1}}, "Ball", 8.0f, {0, 0, -1}},
        {{{0, 5, 10}, {0, -1, 0}}, "Ball", 3.0f, {0, 1, 0}},
        {{{5, 5, 10}, {0, -1, 0}}, "Post", 4.0f, {0, 1, 0}},       // onto its side
        {{{12, 0, 10}, {-1, 0, 0}}, "Post", 4.0f, {1, 0, 0}},      // onto its rounded end
        {{{-10, 10, 0}, {0, -1, 0}}, "Ramp", 9.0f, {-s, 2 * s, 0}},
        {{{-10, -5, 0}, {0, 1, 0}}, "Ramp", 6.0f, {s, -2 * s, 0}},  // from below: a mesh has two faces
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(world.raycast(c.ray, hit)) << c.object;
        EXPECT_EQ(hit.gameObject->name(), c.object);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.object;
        // The length of the difference checks all three components at once, including the sign
        // that tells the two faces apart.
        EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-3f) << c.object;
    }
    // The distance to the slope is the height above it times 2 / sqrt(5): 0.5 becomes 0.45 here
    // and 0.7 becomes 0.63 in the next check.
    EXPECT_EQ(world.overlapSphere({-10, 1.5f, 0}, 0.5f).size(), 1u);  // 0.45 from the slope: touching
    EXPECT_EQ(world.overlapSphere({-10, 1.7f, 0}, 0.5f).size(), 0u);  // 0.63 from it
}

TEST(StaticColliders, AreFollowedOnceAFrameWhileOthersAreFollowedAtEveryQuery) {
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::get();
    GameObject& wall = GameObject::create("Wall");
    wall.setStatic(true);
    wall.transform().setPosition({0, 0, 5});
    wall.addComponent<BoxCollider>().size = {2, 2, 2};
    GameObject& crate = makeBox("Crate", {0, 0, 10}, {2, 2, 2});
    // This frame takes in the wall at z = 5, and queries keep that position until the next frame
    // begins.
    engine.step(1.0 / 60.0);
    const Ray forward{{0, 0, 0}, {0, 0, 1}};
    RaycastHit hit;
    ASSERT_TRUE(world.raycast(forward, hit));
    EXPECT_EQ(hit.gameObject, &wall);

    // Moved by hand in the middle of a frame: the crate is followed at once, the wall
    // (which promised to stay put) at the next frame.
    wall.transform().setPosition({0, 0, 20});
    crate.transform().setPosition({0, 0, 8});
    ASSERT_TRUE(world.raycast(forward, hit));
    EXPECT_EQ(hit.gameObject, &wall) << "the static wall is still where the frame began";
    // The front face of the old position is at 5 - 1 = 4. The crate's new face is at 7, so it
    // would be the hit if the wall had been followed at once.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    engine.step(1.0 / 60.0);
    ASSERT_TRUE(world.raycast(forward, hit));
    EXPECT_EQ(hit.gameObject, &crate);
    // With the wall now followed to z = 20, the crate at 8 is nearest, and its front face is at 7.
    EXPECT_NEAR(hit.distance, 7.0f, 1e-3f);
}
