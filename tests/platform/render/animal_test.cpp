// Built animals: their parts, their attachment points, and poses that tell what they do.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/AnimalBuilder.h"
#include "platform/render/AnimalPose.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace apex {
namespace {

// What a pose looks like, in numbers a test can compare.
struct Snapshot {
    // The angles are in radians; bodyY and bodyZ are the model's position within its parent, so
    // walking across the world does not show in them.
    float hipFL, hipBL, headPitch, bodyY, bodyZ, roll, jaw;
};

// A turn by angle a about one axis stores sin(a / 2) in that axis of the quaternion, so 2 * asin
// gives the angle back: a hip at 0.5 rad holds x = 0.247 and reads as 0.5. This is exact only
// while the joint turns about that single axis.
Snapshot snap(const AnimalRig& rig) {
    auto angleX = [](const GameObject& o) { return 2.0f * std::asin(o.transform().localRotation.x); };
    const Transform& model = rig.model->transform();
    return {angleX(*rig.hips[0]), angleX(*rig.hips[2]), angleX(*rig.headPivot), model.localPosition.y,
            model.localPosition.z, 2.0f * std::asin(model.localRotation.z), angleX(*rig.jawPivot)};
}

struct Herd : ::testing::Test {
    Engine engine;
    GameObject* animal = nullptr;
    AnimalRig* rig = nullptr;
    AnimalPose* pose = nullptr;

    // The scene callback fills in animal and pose, and it has to run inside loadSceneNow, because
    // the rig is looked up through animal right after.
    Herd() {
        engine.registerScene("Meadow", [this](Scene&) {
            AnimalSpec spec;
            spec.name = "Wolf";
            animal = &buildAnimal(spec);
            pose = &animal->addComponent<AnimalPose>();
        });
        engine.loadSceneNow("Meadow");
        rig = animal->getComponent<AnimalRig>();
    }
    // Largest swing of the front-left hip and of the body height over some seconds.
    std::pair<float, float> ranges(const float seconds) {
        // The bounds start inverted and beyond any angle snap can return, so the first frame
        // replaces all four. With less than one frame to step they would stay that way and both
        // ranges would come out as -18.
        float hipLo = 9, hipHi = -9, yLo = 9, yHi = -9;
        // Time advances in whole frames, 0.5 s being 30 of them. Several tests call this only to
        // let time pass and drop the result.
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            engine.step(1.0 / 60.0);
            const Snapshot s = snap(*rig);
            hipLo = std::min(hipLo, s.hipFL), hipHi = std::max(hipHi, s.hipFL);
            yLo = std::min(yLo, s.bodyY), yHi = std::max(yHi, s.bodyY);
        }
        return {hipHi - hipLo, yHi - yLo};
    }
};

TEST_F(Herd, BuiltFromElevenPartsWithSharedMaterialsAndAttachmentPoints) {
    EXPECT_EQ(animal->getComponentsInChildren<MeshRenderer>().size(), 11u);
    ASSERT_EQ(animal->getComponent<SkinnedMeshRenderer>()->materials.size(), 11u);
    for (const char* point : {"head", "hat", "body", "armor", "HeadPivot", "Tail", "JawPivot"})
        EXPECT_NE(rig->attachmentPoint(point), nullptr) << point;
    EXPECT_EQ(rig->attachmentPoint("wing"), nullptr);

    // A hat follows the head as it moves.
    GameObject& hat = engine.createObject("Hat");
    ASSERT_TRUE(rig->attach(hat, "head"));
    const glm::vec3 before = hat.transform().position();
    // No frame is stepped between the move and the check, so the hat's world position must follow
    // the pivot as soon as it is read.
    rig->headPivot->transform().localPosition.y += 0.2f;
    EXPECT_NEAR(hat.transform().position().y - before.y, 0.2f, 1e-4f);
    EXPECT_FALSE(rig->attach(hat, "wing"));

    // A new skin in slot 0 repaints the body only.
    const MaterialRef gold = Material::make(glm::vec3(1, 0.8f, 0));
    animal->getComponent<SkinnedMeshRenderer>()->setMaterial(0, gold);
    EXPECT_EQ(rig->part(AnimalPart::Body)->getComponent<MeshRenderer>()->material, gold);
    EXPECT_NE(rig->part(AnimalPart::Head)->getComponent<MeshRenderer>()->material, gold);
}

TEST_F(Herd, OnlyBodyNeckAndHeadThrowShadows) {
    for (int p = 0; p < kAnimalPartCount; ++p) {
        // The cast relies on the parts being numbered from 0 to kAnimalPartCount - 1 without gaps.
        const auto part = static_cast<AnimalPart>(p);
        const bool casts = part == AnimalPart::Body || part == AnimalPart::Neck || part == AnimalPart::Head;
        EXPECT_EQ(rig->part(part)->getComponent<MeshRenderer>()->castShadows, casts) << "part " << p;
    }
}

TEST_F(Herd, GaitsCanBeToldApart) {
    const auto [idleSwing, idleBob] = ranges(1.0f);
    pose->input.walk = true;
    pose->input.vertical = 1.0f;
    ranges(0.5f);  // blend in
    const auto [walkSwing, walkBob] = ranges(1.5f);
    pose->input.run = true;
    ranges(0.5f);
    const auto [runSwing, runBob] = ranges(1.5f);
    EXPECT_LT(idleSwing, 0.05f);
    EXPECT_GT(walkSwing, 0.8f);  // +-0.5 rad
    // Relative to the measured walk: with a walking swing of 1.0 rad, running must exceed 1.3.
    EXPECT_GT(runSwing, walkSwing * 1.3f);
    EXPECT_GT(runBob, walkBob);
    // Walking, diagonal legs go together: front-left against back-left.
    engine.step(1.0 / 60.0);
    pose->input.run = false;
    // Gives the run a second to blend out, so the sample below shows the walk alone.
    ranges(1.0f);
    const Snapshot w = snap(*rig);
    // Hips swung to opposite sides have angles of opposite sign, so their product is negative, or
    // zero when one passes through the middle.
    EXPECT_LE(w.hipFL * w.hipBL, 0.0f);
}

TEST_F(Herd, OneOffMotionsAndStatesLookDifferent) {
    pose->attack();
    float lunge = 0, jaw = 0;
    // The attack is brief, so its peaks are collected over half a second of frames instead of
    // being read at the end.
    for (int f = 0; f < 30; ++f) {
        engine.step(1.0 / 60.0);
        lunge = std::min(lunge, snap(*rig).bodyZ);
        jaw = std::max(jaw, snap(*rig).jaw);
    }
    EXPECT_LT(lunge, -0.2f);  // forward is -Z
    EXPECT_GT(jaw, 0.4f);

    // Lets the attack run out before the head's pitch is measured for eating.
    ranges(1.0f);
    pose->input.eat = true;
    ranges(1.0f);
    EXPECT_LT(snap(*rig).headPitch, -0.5f);  // head down to the food
    pose->input.eat = false;

    pose->input.swim = true;
    ranges(1.0f);
    EXPECT_LT(snap(*rig).bodyY, -0.5f);  // low in the water
    pose->input.swim = false;

    ASSERT_TRUE(pose->play("death"));
    ranges(1.0f);
    // 1.3 rad is about 74 degrees, close to a full quarter turn.
    EXPECT_GT(snap(*rig).roll, 1.3f);  // on its side
    EXPECT_FALSE(pose->play("fly"));
}

TEST_F(Herd, FollowsTheAnimatorsParametersAndStates) {
    auto controller = std::make_shared<AnimatorController>();
    controller->addParameter("vertical", AnimatorParameterType::Float);
    controller->addParameter("run", AnimatorParameterType::Bool);
    controller->addParameter("isDead", AnimatorParameterType::Bool);
    controller->addState("idle", 1.0f);
    controller->addState("attack2", 0.6f, false);
    Animator& animator = animal->addComponent<Animator>();
    animator.setController(controller);

    // This test leaves pose->input alone: the pose has to pick up the parameters from the Animator
    // on the same object.
    animator.setFloat("vertical", 1.0f);
    animator.setBool("run", true);
    ranges(0.5f);
    EXPECT_GT(pose->runWeight(), 0.9f);
    animator.setFloat("vertical", 0.0f);
    animator.setBool("run", false);
    animator.play("attack2");
    float lunge = 0;
    // 20 frames are a third of a second, well within the 0.6 s of attack2, which does not loop.
    for (int f = 0; f < 20; ++f) {
        engine.step(1.0 / 60.0);
        lunge = std::min(lunge, snap(*rig).bodyZ);
    }
    EXPECT_LT(lunge, -0.2f);
    animator.setBool("isDead", true);
    ranges(1.0f);
    EXPECT_GT(pose->deadWeight(), 0.99f);
}

TEST_F(Herd, FollowsLegacyClipsByName) {
    Animation& anim = animal->addComponent<Animation>();
    anim.playAutomatically = false;
    anim.addClip("walk", 1.0f, WrapMode::Loop);
    // The second stepped after play("death") equals the clip's length, so the check falls at its
    // end, where ClampForever holds the last pose.
    anim.addClip("death", 1.0f, WrapMode::ClampForever);
    anim.play("walk");
    ranges(0.6f);
    EXPECT_GT(pose->walkWeight(), 0.9f);
    anim.play("death");
    ranges(1.0f);
    EXPECT_GT(pose->deadWeight(), 0.99f);
}

}  // namespace
}  // namespace apex
