/*
 * Compares the attack point's forward direction with an expected one in each aiming mode; a dot
 * product above 0.999 allows about 2.6 degrees of error. Each case builds its own world, holds the
 * camera still, runs two frames and reads the point. A ray that meets nothing falls back to the
 * camera's aim, while one that meets a box turns the point only for some tags.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "AttackWorld.h"

using namespace apex;
using namespace apex::test;

namespace {

// The follow camera held still at a height, looking level along -Z over empty ground,
// with its aim turned a quarter to the left.
void holdCamera(AttackWorld& w) {
    w.camera->setEnabled(false);
    w.camera->transform().setPosition({0.0f, 20.0f, 0.0f});
    w.camera->transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The quarter turn sends -Z to -X, away from the camera's own view, so a test can tell which
    // of the two the point followed.
    w.camera->aim = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
}

glm::vec3 pointForward(const AttackWorld& w) { return w.attack->attackPoint->transform().forward(); }

}  // namespace

TEST(Aim, NormalModeAndARaycastThatMissesTakeTheCamerasAim) {
    for (const combat::AimType mode : {combat::AimType::Normal, combat::AimType::Raycast}) {
        AttackWorld w([&](combat::AttackTriggerC& a) { a.aimingType = mode; });
        EXPECT_EQ(w.camera->lockOn, mode == combat::AimType::Raycast);
        holdCamera(w);
        w.engine.runFrames(2);
        const glm::vec3 aimed = w.camera->aim * glm::vec3(0.0f, 0.0f, -1.0f);
        EXPECT_GT(glm::dot(pointForward(w), aimed), 0.999f) << static_cast<int>(mode);
    }
}

TEST(Aim, ARaycastTurnsThePointOnlyToEnemiesBuildingsPropsAndVehicles) {
    const struct {
        const char* tag;
        bool turns;
    } cases[] = {{"Enemy", true},     {"Building", true}, {"Props", true},
                 {"Vehicle", true},   {"Ally", false},    {"Untagged", false}};
    for (const auto& k : cases) {
        AttackWorld w([](combat::AttackTriggerC& a) { a.aimingType = combat::AimType::Raycast; });
        holdCamera(w);
        auto& thing = GameObject::create("Thing");
        thing.setTag(k.tag);
        thing.transform().setPosition({0.0f, 20.0f, -12.0f});
        thing.addComponent<BoxCollider>().size = glm::vec3(4.0f);
        // Read before a frame runs with the turned camera. A hit on another tag has to leave this
        // direction as it was.
        const glm::vec3 before = pointForward(w);
        w.engine.runFrames(2);
        const glm::vec3 point = w.attack->attackPoint->transform().position();
        // The box is 4 deep and centred at z -12, so the ray meets its near face at z -10. The
        // direction is taken from the point, which sits far below the camera.
        const glm::vec3 toHit = glm::normalize(glm::vec3(0.0f, 20.0f, -10.0f) - point);
        if (k.turns)
            EXPECT_GT(glm::dot(pointForward(w), toHit), 0.999f) << k.tag;
        else
            EXPECT_GT(glm::dot(pointForward(w), before), 0.999f) << k.tag;
    }
}
