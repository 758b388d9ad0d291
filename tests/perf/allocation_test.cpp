// The lookups a game makes every frame (by tag, by type, sphere overlaps, the animator's
// parameters) allocate nothing: counted over 100 frames of the chase.

#include <gtest/gtest.h>

#include "../platform/AllocationCount.h"

#include <array>

#include "ChaseScene.h"
#include "platform/anim/anim.h"
#include "platform/core/core.h"
#include "platform/physics/physics.h"

using namespace apex;

namespace {

// Warms the engine up for 10 frames and runs the lookups once, then adds up the change in the
// allocation counter around each of 100 further rounds. What a step itself allocates stays out of
// the total.
TEST(Allocations, FrameLookupsAllocateNothingOverAHundredFramesOfTheChase) {
    Engine engine;
    chase::ChaseScene scene;
    scene.build(200);
    for (chase::Enemy* e : scene.enemies) e->gameObject().setTag("Enemy");
    scene.movers.front()->gameObject().setTag("Player");

    auto controller = std::make_shared<AnimatorController>();
    controller->addParameter("vertical", AnimatorParameterType::Float);
    controller->addParameter("run", AnimatorParameterType::Bool);
    controller->addState("Walk", 1.0f);
    controller->addState("Run", 0.6f);
    controller->addTransition("Walk", "Run").when("run");
    controller->addTransition("Run", "Walk").when("run", ConditionMode::IfNot);
    Animator& animator = scene.enemies.front()->gameObject().addComponent<Animator>();
    animator.setController(controller);
    // Ids are resolved once here, so the counted frames set parameters by int and not by name.
    const int vertical = animator.parameterId("vertical");
    const int run = animator.parameterId("run");

    const Tag enemy("Enemy"), player("Player");
    // The overlap query is handed this fixed storage for its results; it has room for 32
    // colliders.
    std::array<Collider*, 32> near{};
    // The finding lookups all add to this sum, so a run in which none of them found anything would
    // fail the last check.
    long sum = 0;
    auto lookups = [&](const int frame) {
        engine.forEachWithTag(enemy, [&](GameObject& o) { sum += o.layer(); });
        sum += engine.findWithTag(player) != nullptr;
        sum += engine.findFirst<chase::Enemy>() != nullptr;
        sum += engine.findFirst<CharacterController>() != nullptr;
        sum += engine.findFirst<Collider>() != nullptr;
        sum += static_cast<long>(
            PhysicsWorld::get().overlapSphere(scene.movers.front()->transform().position(), 15.0f, near));
        // Odd frames set 1.0 and even frames 0.5, so the first call really changes the value each
        // time.
        animator.setFloat(vertical, frame % 2 ? 1.0f : 0.5f);
        animator.setFloat(vertical, frame % 2 ? 1.0f : 0.5f);  // again: nothing to do
        // True for the first 20 frames of each 40: over frames 1 to 100 the bool flips at 20, 40,
        // 60, 80 and 100.
        animator.setBool(run, frame % 40 < 20);
        animator.play("Walk");
        animator.advance(1.0f / 60.0f);
    };
    engine.runFrames(10);
    lookups(0);  // first use builds the caches
    long during = 0;
    for (int frame = 1; frame <= 100; ++frame) {
        engine.step(1.0 / 60.0);
        // Bodies spawned this frame (the bites) join the world here, not inside the counted queries.
        PhysicsWorld::get().syncTransforms();
        // Read after the step and the sync, so that only lookups() lies between the two readings.
        const std::size_t before = test::gAllocations;
        lookups(frame);
        during += static_cast<long>(test::gAllocations - before);
    }
    EXPECT_EQ(during, 0) << "allocations in the lookups of 100 frames";
    EXPECT_GT(sum, 0);
}

}  // namespace
