// A crowd of rigged animals is posed as often as the cameras need: what a camera shows large
// every frame, what is small or out of view every few frames with its clips kept in step, an
// animal coming into view at once, and the player's own animal always.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/AnimalRig.h"
#include "platform/render/AnimationDetail.h"
#include "platform/render/Camera.h"
#include "platform/render/ModelAnimal.h"
#include "platform/render/SkinnedAnimal.h"

namespace apex {
namespace {

float poseGap(const std::vector<JointPose>& a, const std::vector<JointPose>& b) {
    float d = 0.0f;
    for (std::size_t j = 0; j < a.size(); ++j)
        d = std::max(d, glm::length(a[j].translation - b[j].translation) + 1.0f - std::abs(glm::dot(a[j].rotation, b[j].rotation)));
    return d;
}

struct Crowd : ::testing::Test {
    Engine engine;
    GameObject* eye = nullptr;
    SkinnedAnimal* reference = nullptr;  // posed every frame: the clip time every animal should keep

    // Wolves walking from the first frame; a camera at the origin looking down -Z when `withCamera`.
    void build(const std::vector<glm::vec3>& at, std::vector<SkinnedAnimal*>& out, const bool withCamera = true) {
        engine.registerScene("Plain", [&, withCamera](Scene&) {
            if (withCamera) {
                eye = &GameObject::create("Eye");
                eye->addComponent<Camera>();
            }
            const auto wolf = [](const glm::vec3& p) {
                ModelAnimalSpec spec;
                spec.species = "wolf";
                spec.startClip = "walk";
                GameObject& o = buildModelAnimal(spec);
                o.transform().setPosition(p);
                return o.getComponent<SkinnedAnimal>();
            };
            for (const glm::vec3& p : at) out.push_back(wolf(p));
            reference = wolf({0.0f, 0.0f, 5000.0f});
            if (reference) reference->fullRate = true;
        });
        engine.loadSceneNow("Plain");
        ASSERT_NE(reference, nullptr) << "the wolf model is in content/animals";
        for (SkinnedAnimal* s : out) ASSERT_NE(s, nullptr);
    }

    // Steps `frames` frames; counts for each animal the frames its pose moved, and checks that
    // whenever it moved it stands as the reference does.
    std::vector<int> posesOver(const std::vector<SkinnedAnimal*>& animals, const int frames) {
        std::vector<int> poses(animals.size(), 0);
        std::vector<std::vector<JointPose>> before;
        for (const SkinnedAnimal* s : animals) before.push_back(s->pose());
        for (int f = 0; f < frames; ++f) {
            engine.step(1.0 / 60.0);
            for (std::size_t i = 0; i < animals.size(); ++i) {
                if (poseGap(animals[i]->pose(), before[i]) < 1e-6f) continue;
                ++poses[i];
                EXPECT_LT(poseGap(animals[i]->pose(), reference->pose()), 1e-4f)
                    << "animal " << i << " posed at frame " << f << " is out of step with the clip";
                before[i] = animals[i]->pose();
            }
        }
        return poses;
    }
};

TEST_F(Crowd, NearAnimalsArePosedEveryFrameFarAndUnseenOnesLessOftenInStep) {
    // In front near, in front mid-way, in front far off, behind the camera.
    std::vector<SkinnedAnimal*> animals;
    build({{0.0f, 0.0f, -8.0f}, {0.0f, 0.0f, -50.0f}, {0.0f, 0.0f, -400.0f}, {0.0f, 0.0f, 60.0f}}, animals);
    const std::vector<int> poses = posesOver(animals, 16);
    EXPECT_EQ(poses[0], 16);
    EXPECT_EQ(poses[1], 8);
    EXPECT_EQ(poses[2], 4);
    EXPECT_EQ(poses[3], 4);
    EXPECT_EQ(animals[0]->poseInterval(), 1);
    EXPECT_EQ(animals[1]->poseInterval(), 2);
    EXPECT_EQ(animals[2]->poseInterval(), AnimationDetail::kSlowest);
    EXPECT_EQ(animals[3]->poseInterval(), AnimationDetail::kSlowest);
}

TEST_F(Crowd, AnAnimalComingIntoViewIsPosedAtOnceAndItsPointsAreCurrentWhenAskedFor) {
    std::vector<SkinnedAnimal*> animals;
    build({{0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 12.0f}}, animals);  // both behind the camera
    // Wait for a frame on which neither was posed.
    std::vector<JointPose> a = animals[0]->pose(), b = animals[1]->pose();
    for (int f = 0; f < 8; ++f) {
        engine.step(1.0 / 60.0);
        const bool still = poseGap(animals[0]->pose(), a) < 1e-6f && poseGap(animals[1]->pose(), b) < 1e-6f;
        a = animals[0]->pose();
        b = animals[1]->pose();
        if (still && poseGap(a, reference->pose()) > 1e-4f && poseGap(b, reference->pose()) > 1e-4f) break;
    }
    ASSERT_GT(poseGap(animals[0]->pose(), reference->pose()), 1e-4f) << "the animals behind are posed every frame";
    ASSERT_GT(poseGap(animals[1]->pose(), reference->pose()), 1e-4f);

    // Asking the rig for a point brings the animal to the present.
    AnimalRig* rig = animals[1]->gameObject().getComponent<AnimalRig>();
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(rig->attachmentPoint("head"), nullptr);
    EXPECT_LT(poseGap(animals[1]->pose(), reference->pose()), 1e-4f);

    // The camera turns round: the first is posed on the very next frame.
    eye->transform().setRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    engine.step(1.0 / 60.0);
    EXPECT_EQ(animals[0]->poseInterval(), 1);
    EXPECT_LT(poseGap(animals[0]->pose(), reference->pose()), 1e-4f);
}

TEST_F(Crowd, ThePlayersOwnAnimalIsPosedEveryFrameFarOffOrNot) {
    std::vector<SkinnedAnimal*> animals;
    build({{0.0f, 0.0f, -600.0f}}, animals);
    GameObject& player = GameObject::create("Player");
    player.setTag(Tag("Player"));
    animals[0]->gameObject().setParent(&player, true);
    EXPECT_EQ(posesOver(animals, 8)[0], 8);
}

TEST_F(Crowd, WithNoCameraEveryAnimalIsPosedEveryFrame) {
    std::vector<SkinnedAnimal*> animals;
    build({{0.0f, 0.0f, -600.0f}}, animals, false);
    EXPECT_EQ(posesOver(animals, 8)[0], 8);
}

}  // namespace
}  // namespace apex
