/*
 * Tests the character motor in two ways. Tables call static functions directly, for the fall speed
 * and for turning a stick push into a world direction. The other tests build a real Engine with
 * ground, step it frame by frame and read back positions and the motor's state. The player tests
 * share a fixture that sets up the player and a camera, and their scripted axes keep a value until
 * it is set again.
 */
#include <gtest/gtest.h>

#include "KitScene.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"

using namespace apex;
using namespace apex::test;

TEST(Motor, FallsByItsOwnGravityUpToTheFallCap) {
    const struct {
        float speed, gravity, cap, dt, expected;
    } cases[] = {
        {0.0f, 10.0f, 20.0f, 0.1f, -1.0f},     // one step of the default gravity
        {5.0f, 10.0f, 20.0f, 0.5f, 0.0f},      // the top of a jump
        {-19.5f, 10.0f, 20.0f, 0.1f, -20.0f},  // reaching the cap
        {-20.0f, 10.0f, 20.0f, 1.0f, -20.0f},  // and staying there
        {0.0f, 0.0f, 0.0f, 0.1f, 0.0f},        // swimming: neither gravity nor falling
        {-3.0f, 0.0f, 0.0f, 0.1f, 0.0f},       // entering the water stops a fall at once
    };
    // The new speed is the old one less gravity times the step, held at minus the cap: -19.5 - 10
    // * 0.1 = -20.5 becomes -20. A cap of zero therefore turns -3 into 0 in a single step.
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CharacterMotor::fall(c.speed, c.gravity, c.cap, c.dt), c.expected)
            << c.speed << " " << c.gravity << " " << c.cap;
}

TEST(Motor, ItsGravityIsNotTheWorldsAndALongFallStopsAtTwentyUnitsASecond) {
    Engine engine;
    makeGround();
    PhysicsWorld::get().setGravity({0.0f, -50.0f, 0.0f});
    auto& animal = GameObject::create("Animal");
    // The 3.5 seconds below cover about 50 units, 20 while speeding up for two seconds and 30 at
    // the cap, so a start at 200 keeps the ground out of reach.
    animal.transform().setPosition({0.0f, 200.0f, 0.0f});
    animal.addComponent<CharacterController>();
    auto& motor = animal.addComponent<CharacterMotor>();
    engine.step(kFrame);  // starts
    engine.runSeconds(0.5);
    EXPECT_NEAR(motor.verticalSpeed(), -5.0f, 0.2f);  // 10 per second squared, not the world's 50
    engine.runSeconds(3.0);
    EXPECT_FLOAT_EQ(motor.verticalSpeed(), -20.0f);
    EXPECT_FALSE(motor.grounded());
    // Zero gravity alone would leave the fall running at 20; it is the zero cap that ends it.
    motor.gravity = 0.0f;
    motor.maxFallSpeed = 0.0f;  // as in water
    const float y = animal.transform().position().y;
    engine.runSeconds(0.5);
    EXPECT_NEAR(animal.transform().position().y, y, 1e-3f);
}

TEST(Motor, StickDirectionsAreRelativeToWhereTheCameraLooks) {
    const struct {
        glm::vec2 stick;
        glm::vec3 cameraForward, expected;
    } cases[] = {
        {{0, 1}, {0, 0, -1}, {0, 0, -1}},
        {{1, 0}, {0, 0, -1}, {1, 0, 0}},
        {{0, 1}, {1, -0.5f, 0}, {1, 0, 0}},     // a camera looking down still walks flat
        {{0, -1}, {1, 0, 0}, {-1, 0, 0}},
        {{1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 1}, {0, -1, 0}, {0, 0, -1}},       // straight down: the world's forward
        {{1, 1}, {0, 0, -1}, {0.70710678f, 0, -0.70710678f}},  // never faster than a full stick
    };
    // The push is laid along the camera's flattened forward and its right-hand side, and a push
    // longer than 1 is cut back to 1, so {1, 1} gives 0.7071 on each axis.
    for (const auto& c : cases) {
        const glm::vec3 d = PlayerInputController::worldDirection(c.stick, c.cameraForward);
        EXPECT_NEAR(glm::length(d - c.expected), 0.0f, 1e-5f) << c.stick.x << "," << c.stick.y;
    }
}

class PlayerWalk : public ::testing::Test {
protected:
    void SetUp() override {
        makeGround();
        auto& cam = GameObject::create("Cam");
        cam.setTag("MainCamera");
        cam.addComponent<Camera>();
        cam.transform().setRotation(glm::quatLookAt(glm::vec3(1, 0, 0), glm::vec3(0, 1, 0)));  // looks along +X
        player.transform().setPosition({0.0f, 1.1f, 0.0f});
        player.addComponent<CharacterController>();
        player.addComponent<PlayerInputController>();
        motor = &player.addComponent<CharacterMotor>();
        // Gives the components time to start and the player time to settle, so that the positions
        // the tests take first are resting ones.
        engine.runFrames(10);
    }
    glm::vec3 at() const { return player.transform().position(); }

    // Members are initialised in this order, so the engine exists before the script is fetched and
    // the player is created.
    Engine engine;
    ScriptedInput& script = ScriptedInput::current();
    GameObject& player = GameObject::create("Player");
    CharacterMotor* motor = nullptr;
};

TEST_F(PlayerWalk, ForwardWalksWhereTheCameraLooksAtWalkThenRunSpeed) {
    const glm::vec3 start = at();
    script.axis("Vertical", 1.0f);
    engine.runSeconds(1.0);
    EXPECT_NEAR(at().x - start.x, motor->walkSpeed, 0.3f);
    EXPECT_NEAR(at().z, start.z, 0.05f);
    EXPECT_GT(glm::dot(player.transform().forward(), glm::vec3(1, 0, 0)), 0.99f);  // it turned to walk
    script.key("press", "R");
    // The Vertical axis is still full here; this step lets the key take effect before x is
    // sampled.
    engine.step(kFrame);
    const float x = at().x;
    engine.runSeconds(1.0);
    EXPECT_NEAR(at().x - x, motor->runSpeed, 0.4f);
}

TEST_F(PlayerWalk, WithoutControlItNeitherWalksNorJumpsButStillStandsOnTheGround) {
    motor->canControl = false;
    const glm::vec3 start = at();
    script.axis("Vertical", 1.0f);
    script.axis("Jump", 1.0f);
    engine.runSeconds(0.5);
    // The whole displacement is measured, so a jump would show up here as well as a walk.
    EXPECT_NEAR(glm::length(at() - start), 0.0f, 0.05f);
    EXPECT_TRUE(motor->grounded());
}

TEST_F(PlayerWalk, AJumpRisesAndLandsAndADoubleJumpNeedsTheAbility) {
    const float ground = at().y;
    auto peak = [&] {
        float top = at().y;
        script.axis("Jump", 1.0f);
        engine.step(kFrame);
        // The axis has to drop back to zero, or the later 1.0 would be no new press.
        script.axis("Jump", 0.0f);
        for (int i = 0; i < 12; ++i) engine.step(kFrame);
        script.axis("Jump", 1.0f);  // a second press in the air
        engine.step(kFrame);
        script.axis("Jump", 0.0f);
        // Sampling can begin this late because a single jump peaks at 0.6 s and the second press
        // comes after about 0.2 s. The 120 frames last two seconds, longer than the 1.2 s of a
        // single jump, so the player is down again before the next call.
        for (int i = 0; i < 120; ++i) {
            engine.step(kFrame);
            top = std::max(top, at().y);
        }
        return top - ground;
    };
    // A jump at 6 units a second under gravity 10 rises 6 * 6 / 20 = 1.8.
    const float single = peak();
    EXPECT_NEAR(single, 1.8f, 0.25f);
    EXPECT_TRUE(motor->grounded());
    motor->canDoubleJump = true;
    // The same presses are replayed, so the extra height comes from the ability alone.
    EXPECT_GT(peak(), single + 1.0f);
}
