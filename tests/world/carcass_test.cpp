/*
 * Checks how a dead animal's object leaves the world. A Carcass builds one object at height 3 over
 * flat ground with a DestroyObjectC on it, and the tests step the engine and watch the clock.
 * Three routes are covered: plain removal after the duration, a tagged body with a Rigidbody that
 * lies for the duration and then falls for 5 s, and a removal effect that fixes the time at 6 s
 * whatever the duration. The last tests disturb the removal midway, by switching the component off
 * or destroying the object.
 */
#include <gtest/gtest.h>

#include "WorldScene.h"
#include "world/DestroyObjectC.h"

using namespace apex;
using namespace apex::test;
using world::DestroyObjectC;

namespace {

int countNamed(const Engine& engine, const std::string& name) {
    int n = 0;
    for (const GameObject* o : engine.roots()) n += o->name() == name;
    return n;
}

struct Carcass {
    Carcass(const std::string& tag, const bool body, const bool effect, const float duration) {
        if (effect) {
            puff = &GameObject::create("Puff");
            // The body itself is not turned, so these 30 degrees let a test tell that the copy
            // keeps the effect's rotation.
            puff->transform().setRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
        }
        object.setTag(tag);
        object.transform().setPosition({2.0f, 3.0f, 1.0f});
        box = &object.addComponent<BoxCollider>();
        if (body) {
            rigidbody = &object.addComponent<Rigidbody>();
            rigidbody->isKinematic = true;
            rigidbody->useGravity = false;
        }
        remover = &object.addComponent<DestroyObjectC>();
        remover->duration = duration;
        if (puff) remover->DestroyEffect = puff;
    }
    // Seconds until the object is gone (at most `limit`).
    double lifetime(const double limit = 30.0) {
        // The handle turns false once the object is destroyed, which the plain reference could not
        // show. Time counts from the call, so a call midway returns what is left.
        const Handle<GameObject> alive(object);
        const double from = engine.clock().time;
        while (alive && engine.clock().time - from < limit) engine.step(kFrame);
        return engine.clock().time - from;
    }

    Engine engine;
    GameObject& ground = makeGround();
    GameObject* puff = nullptr;
    GameObject& object = GameObject::create("Body");
    BoxCollider* box = nullptr;
    Rigidbody* rigidbody = nullptr;
    DestroyObjectC* remover = nullptr;
};

}  // namespace

TEST(Carcass, IsRemovedAfterItsTimeAndAnEatenBodyFallsFiveSecondsFirst) {
    const struct {
        const char* tag;
        bool body, effect;
        float duration;
        double lifetime;
    } cases[] = {
        {"Untagged", false, false, 2.0f, 2.0},
        {"DeathBody", false, false, 2.0f, 2.0},   // no body to let fall
        {"Untagged", true, false, 2.0f, 2.0},     // a body, but no carcass
        {"DeathBody", true, false, 2.0f, 7.0},    // lies 2 s, falls 5 s
        {"DeathBody", true, false, 0.0f, 5.0},
        {"DeathBody", true, true, 20.0f, 6.0},    // an effect overrides the duration
        {"Untagged", false, true, 0.5f, 6.0},
        {"Untagged", false, false, 0.0f, 0.0},    // at the end of its first frame
    };
    for (const auto& c : cases) {
        Carcass k(c.tag, c.body, c.effect, c.duration);
        // The object is alive at the call, so at least one frame passes even at duration 0: that
        // row expects 1/60 s, give or take 2.5 frames.
        EXPECT_NEAR(k.lifetime(), c.lifetime + 1.0 / 60.0, 2.5 / 60.0)
            << c.tag << (c.body ? " with a body" : "") << (c.effect ? " with an effect" : "") << ", " << c.duration;
    }
}

TEST(Carcass, ABodyLiesStillForItsTimeThenFallsWithGravity) {
    Carcass k("DeathBody", true, false, 2.0f);
    k.engine.runSeconds(1.9);
    EXPECT_TRUE(k.rigidbody->isKinematic);
    EXPECT_NEAR(k.object.transform().position().y, 3.0f, 1e-4f);
    k.engine.runSeconds(0.6);
    EXPECT_FALSE(k.rigidbody->isKinematic);
    EXPECT_TRUE(k.rigidbody->useGravity);
    EXPECT_LT(k.object.transform().position().y, 2.9f);
}

TEST(Carcass, ARemovalEffectAppearsAtOnceTheColliderGoesAtThreeSecondsTheObjectAtSix) {
    Carcass k("DeathBody", true, true, 1.0f);
    k.engine.step(kFrame);
    ASSERT_EQ(countNamed(k.engine, "Puff"), 2);
    const GameObject* copy = nullptr;
    for (const GameObject* o : k.engine.roots())
        if (o->name() == "Puff" && o != k.puff) copy = o;
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(glm::length(copy->transform().position() - glm::vec3(2.0f, 3.0f, 1.0f)), 0.0f, 1e-4f);
    // A quaternion and its negative are the same turn, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(copy->transform().rotation(), k.puff->transform().rotation())), 1.0f, 1e-5f);
    // One frame and 2.9 s make 2.92 s, just short of the collider's 3 s; 0.2 s more passes it and
    // leaves about 2.9 of the 6 s.
    k.engine.runSeconds(2.9);
    EXPECT_TRUE(k.box->enabled());
    k.engine.runSeconds(0.2);
    EXPECT_FALSE(k.box->enabled());
    EXPECT_NEAR(k.lifetime(), 2.9, 3.0 / 60.0);
}

TEST(Carcass, SwitchingTheRemoverOffMidWayHaltsNothing) {
    Carcass k("DeathBody", true, false, 2.0f);
    k.engine.runSeconds(0.5);
    k.remover->setEnabled(false);  // the predator starts eating
    // Of 2 s lying and 5 s falling, 0.5 s has passed, so 6.5 s remain: the removal already under
    // way does not depend on the component being enabled.
    EXPECT_NEAR(k.lifetime(), 6.5, 3.0 / 60.0);
}

TEST(Carcass, OneRemovedMeanwhileIsNotTouchedAgain) {
    for (const bool effect : {false, true}) {
        Carcass k("DeathBody", true, effect, 2.0f);
        k.engine.runSeconds(1.0);
        destroy(k.object);
        k.engine.runSeconds(10.0);  // the removal's later steps find nothing (and do not crash)
        // Counted by name, since k.object is a plain reference and must not be used after destroy.
        EXPECT_EQ(countNamed(k.engine, "Body"), 0);
        EXPECT_EQ(k.engine.activeRoutines(), 0u);
    }
}
