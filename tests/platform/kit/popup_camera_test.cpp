/*
 * Tests pop-up texts, the choice of the camera that fills the screen, the follow camera and
 * movement along a camera path. Pure formulas are checked with tables against static functions,
 * while the rest runs in an Engine. The follow camera tests share a fixture with an animal in
 * front of a ridge. Most of them let a few frames pass before they record a position or yaw,
 * because later checks compare against that settled value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "KitScene.h"
#include "platform/render/Camera.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/FloatingText.h"

using namespace apex;
using namespace apex::test;

TEST(Popup, StaysOpaqueForHalfItsLifeThenFadesOut) {
    const struct {
        float age, life, opacity;
    } cases[] = {{0.0f, 1.2f, 1.0f}, {0.6f, 1.2f, 1.0f}, {0.9f, 1.2f, 0.5f}, {1.2f, 1.2f, 0.0f},
                 {5.0f, 1.2f, 0.0f}, {0.5f, 0.0f, 0.0f}};
    // Past half its life the opacity is 2 * (1 - age / life), so 0.9 of 1.2 gives 2 * 0.25 = 0.5.
    // Ages beyond the end stay at 0, and a life of zero gives 0 as well.
    for (const auto& c : cases) EXPECT_NEAR(PopupText::opacityAt(c.age, c.life), c.opacity, 1e-5f) << c.age;
}

TEST(Popup, RisesFadesRemovesItselfAndIsLoggedWithItsFrameAndTime) {
    Engine engine;
    // Earlier tests may have logged pop-ups too; the count below must see only this one.
    Log::clear();
    // With 30 frames gone the pop-up shows on frame 31, and 31 / 60 s is logged as 0.52.
    engine.runFrames(30);
    // A hidden template, as scenes keep them.
    auto& templ = GameObject::create("PopUp");
    templ.addComponent<PopupText>().riseSpeed = 2.0f;
    templ.setActive(false);
    PopupText* p = PopupText::spawn(&templ, {1.0f, 2.0f, 3.0f}, "Level Up +1", {0.2f, 1.0f, 0.2f, 1.0f});
    ASSERT_TRUE(p);
    // The handle turns false once the object is destroyed, which lets the test ask about the
    // pop-up after it has removed itself.
    const Handle<GameObject> shown(p->gameObject());
    engine.step(kFrame);
    EXPECT_EQ(logLinesWith("Pop-up \"Level Up +1\" at frame 31, 0.52 s"), 1) << Log::lines().back();
    engine.runSeconds(0.5);
    ASSERT_TRUE(shown);
    // It started at height 2 and rises 2 units a second. The single step taken earlier adds about
    // 0.03, well inside the tolerance.
    EXPECT_NEAR(shown->transform().position().y, 2.0f + 2.0f * 0.5f, 0.1f);
    EXPECT_FLOAT_EQ(shown->getComponent<FloatingText>()->color.a, 1.0f);
    // The checks fall at about 0.5, 0.9 and 1.3 seconds of age: still opaque, fading, then gone.
    engine.runSeconds(0.4);
    EXPECT_LT(shown->getComponent<FloatingText>()->color.a, 0.6f);
    engine.runSeconds(0.4);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(templ.getComponent<FloatingText>());  // the template stays for the next one
}

TEST(Popup, TextSizesComeFromASmallFixedSetWhateverTheDistance) {
    std::set<int> sizes;
    int last = 0;
    // Growing by one percent a turn tries about 600 wanted sizes between 1 and 400, close enough
    // together to meet every change of the chosen size.
    for (float wanted = 1.0f; wanted < 400.0f; wanted *= 1.01f) {
        const int px = FloatingText::pixelSizeFor(wanted);
        EXPECT_GE(px, last) << wanted;  // nearer never draws smaller
        last = px;
        sizes.insert(px);
    }
    EXPECT_LE(sizes.size(), 8u);
    EXPECT_EQ(FloatingText::pixelSizeFor(20.0f), 20);
}

TEST(Popup, DrawnThroughTheCutAwayCameraWhileTheFollowCameraIsHidden) {
    Engine engine;
    auto& follow = GameObject::create("MainCam");
    follow.setTag("MainCamera");
    follow.addComponent<Camera>();
    auto& other = GameObject::create("OtherCam");
    other.addComponent<Camera>();
    auto& corner = GameObject::create("Minimap");
    corner.addComponent<Camera>().rect = {0.0f, 0.0f, 0.2f, 0.3f};
    // The highest depth of the three, so a choice made by depth alone would wrongly pick this
    // corner view.
    corner.getComponent<Camera>()->depth = 9.0f;
    EXPECT_EQ(Camera::screenCamera(), follow.getComponent<Camera>());
    follow.setActive(false);  // the cut-away of a meal or a rage
    EXPECT_EQ(Camera::screenCamera(), other.getComponent<Camera>());
    other.setActive(false);
    EXPECT_EQ(Camera::screenCamera(), nullptr);  // a corner never fills the screen
}

TEST(FollowCamera, AShakeDiesAwayInAStraightLine) {
    const struct {
        float intensity, duration, elapsed, amplitude;
    } cases[] = {{0.3f, 0.4f, 0.0f, 0.3f}, {0.3f, 0.4f, 0.1f, 0.225f}, {0.3f, 0.4f, 0.2f, 0.15f},
                 {0.3f, 0.4f, 0.4f, 0.0f}, {0.3f, 0.4f, 9.0f, 0.0f},   {0.3f, 0.0f, 0.0f, 0.0f},
                 {0.0f, 0.4f, 0.0f, 0.0f}};
    // What is left is intensity * (1 - elapsed / duration): 0.3 * (1 - 0.1 / 0.4) = 0.225. After
    // the end, or with a duration of zero, it is 0.
    for (const auto& c : cases)
        EXPECT_NEAR(FollowCamera::shakeAmplitude(c.intensity, c.duration, c.elapsed), c.amplitude, 1e-6f) << c.elapsed;
}

class CameraScene : public ::testing::Test {
protected:
    // The ridge climbs 2 units for each unit of z beyond 3 and levels off at 8 from z = 7. The
    // animal faces -Z, so a camera 8 units behind it would end up inside the slope.
    void SetUp() override {
        // A ridge rises behind the animal (towards +Z), where the camera would sit.
        makeGround([](const float, const float z) { return z > 3.0f ? std::min(8.0f, (z - 3.0f) * 2.0f) : 0.0f; });
        animal.transform().setPosition({0.0f, 1.0f, 0.0f});
        cam.addComponent<Camera>();
        follow = &cam.addComponent<FollowCamera>();
        follow->target = &animal;
        follow->targetBody = &animal;
        follow->distance = 8.0f;
    }
    Engine engine;
    GameObject& animal = GameObject::create("Animal");
    GameObject& cam = GameObject::create("Cam");
    FollowCamera* follow = nullptr;
};

TEST_F(CameraScene, TrailsBehindTheAnimalAndNeverSinksIntoTheHill) {
    engine.runFrames(5);
    const glm::vec3 p = cam.transform().position();
    // The ground is sampled under the camera itself, not under the animal.
    EXPECT_GE(p.y, Terrain::active()->sampleHeight(p) + follow->clearance - 1e-3f);
    // It looks at the animal and aims the way it looks.
    const glm::vec3 toAnimal = glm::normalize(animal.transform().position() + glm::vec3(0, 1.6f, 0) - p);
    EXPECT_GT(glm::dot(cam.transform().forward(), toAnimal), 0.999f);
    // It aims level, the way it looks (the animal faces -Z and the camera trails it).
    EXPECT_NEAR(glm::length(follow->aim * glm::vec3(0, 0, -1) - glm::vec3(0, 0, -1)), 0.0f, 1e-4f);
    // The hill stands between the animal and where the camera would be: it came in closer.
    EXPECT_LT(glm::length(p - animal.transform().position()), 8.0f);
}

TEST_F(CameraScene, ShakesWhenHitAndSettlesBackWhereItWas) {
    engine.runFrames(5);
    const glm::vec3 rest = cam.transform().position();
    follow->shake(0.5f, 0.3f);
    engine.step(kFrame);
    EXPECT_GT(glm::length(cam.transform().position() - rest), 1e-3f);
    // This outlasts the 0.3 s shake. Coming back to the same spot shows that the shake is laid
    // over the followed position and does not add up in it.
    engine.runSeconds(0.35);
    EXPECT_NEAR(glm::length(cam.transform().position() - rest), 0.0f, 1e-4f);
}

TEST_F(CameraScene, LockOnTurnsTheAnimalToWhereTheCameraLooks) {
    follow->lockOn = true;
    follow->setOrbit(90.0f, 10.0f);  // looking along -X
    engine.step(kFrame);
    // The view is pitched by 10 degrees, and cos 10° is only 0.985, so passing 0.999 means the
    // animal turns with the yaw but stays level.
    EXPECT_GT(glm::dot(animal.transform().forward(), glm::vec3(-1, 0, 0)), 0.999f);
}

TEST(CameraPath, MovesAtAnEvenPaceAlongItsPoints) {
    const std::vector<glm::vec3> path{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    const struct {
        float fraction;
        glm::vec3 at;
    } cases[] = {{0.0f, {0, 0, 0}}, {0.25f, {5, 0, 0}}, {0.5f, {10, 0, 0}}, {0.75f, {10, 0, 5}},
                 {1.0f, {10, 0, 10}}, {2.0f, {10, 0, 10}}, {-1.0f, {0, 0, 0}}};
    // The path is 20 units long, so 0.75 is 15 units: the first 10 use up the leg along x and 5
    // remain on the one along z. Fractions outside 0 to 1 stop at the ends.
    for (const auto& c : cases)
        EXPECT_NEAR(glm::length(CameraPath::pointAlong(path, c.fraction) - c.at), 0.0f, 1e-4f) << c.fraction;
    // A path without points gives the origin.
    EXPECT_EQ(CameraPath::pointAlong({}, 0.5f), glm::vec3(0.0f));
}

TEST_F(CameraScene, TheLookStickTurnsTheViewButAFreePointerDoesNot) {
    ScriptedInput& script = ScriptedInput::current();
    engine.runFrames(5);
    const float yaw = follow->yaw();
    // Sets a known starting point, so that the next move is a plain 300 pixels across.
    script.mouseMove({300.0f, 300.0f});
    engine.step(kFrame);
    script.mouseMove({600.0f, 300.0f});  // across the screen towards a button
    engine.step(kFrame);
    EXPECT_NEAR(follow->yaw(), yaw, 1e-3f);
    Input::setPointerLocked(true);
    script.mouseMove({620.0f, 300.0f});
    engine.step(kFrame);
    // Only the 20 pixels moved since the lock count, and moving right lowers the yaw.
    EXPECT_NEAR(follow->yaw(), yaw - 20.0f * 0.1f * follow->pointerDegrees, 1e-2f);
    Input::setPointerLocked(false);
    const float locked = follow->yaw();
    script.axis("Mouse X", 1.0f);  // the right stick
    engine.runSeconds(0.5);
    // A full stick turns 120 degrees a second, 60 in this half second; the tolerance equals one
    // frame's turn.
    EXPECT_NEAR(follow->yaw(), locked - 60.0f, 2.0f);
}

TEST_F(CameraScene, TheViewSwingsBehindAWalkingAnimalButNotOneWalkingTowardsIt) {
    engine.runFrames(5);
    const float yaw = follow->yaw();
    // Headings use the same convention as the camera's yaw, with 0 facing -Z, so a heading equal
    // to the yaw walks straight away from the camera. Each frame moves 4/60 of a unit, a walk of 4
    // units a second.
    auto walk = [&](const float headingDegrees, const double seconds) {
        const glm::quat facing = glm::angleAxis(glm::radians(headingDegrees), glm::vec3(0, 1, 0));
        animal.transform().setRotation(facing);
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            animal.transform().translate(facing * glm::vec3(0, 0, -4.0f / 60.0f));
            engine.step(kFrame);
        }
    };
    // Standing still, turned sideways: the view stays.
    animal.transform().setRotation(glm::angleAxis(glm::radians(60.0f), glm::vec3(0, 1, 0)));
    engine.runSeconds(1.0);
    EXPECT_NEAR(follow->yaw(), yaw, 1e-3f);
    // Walking across the view: it swings round behind.
    walk(yaw + 60.0f, 2.0);
    EXPECT_NEAR(follow->yaw(), yaw + 60.0f, 3.0f);
    // Walking straight at the camera: it is left to come.
    const float before = follow->yaw();
    // Half a turn from the yaw points the animal at the camera; swinging behind it would take the
    // view all the way round.
    walk(before + 180.0f, 1.0);
    EXPECT_NEAR(follow->yaw(), before, 1e-3f);
}
