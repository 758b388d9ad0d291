// Rigged animals from content/animals: every species loads and answers every clip name the
// game asks for, clips end in the pose they should, the joint matrices and the attachment
// points keep to their joints, and a missing or broken model falls back to the stand-in.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/AnimalMotion.h"
#include "platform/render/AnimalRig.h"
#include "platform/render/GltfLoader.h"
#include "platform/render/ModelAnimal.h"
#include "platform/render/SkinnedAnimal.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SkinnedRenderer.h"

namespace apex {
namespace {

const char* const kSpecies[] = {"tiger", "lion",  "lioness", "wolf", "bear", "polar_bear",
                                "boar",  "deer",  "moose",   "fox",  "hare", "crocodile"};

float distance(const JointPose& a, const JointPose& b) {
    return glm::length(a.translation - b.translation) + (1.0f - std::abs(glm::dot(a.rotation, b.rotation)));
}

float maxDistance(const std::vector<JointPose>& a, const std::vector<JointPose>& b) {
    float d = 0.0f;
    for (std::size_t j = 0; j < a.size(); ++j) d = std::max(d, distance(a[j], b[j]));
    return d;
}

TEST(AnimalModels, EverySpeciesLoadsWithSkinsClipsAndAClipForEveryGameClipName) {
    for (const char* species : kSpecies) {
        SCOPED_TRACE(species);
        const ModelLoadResult r = loadSkinnedModel(animalModelPath(species));
        ASSERT_TRUE(r.model) << r.error;
        const SkinnedModel& m = *r.model;
        EXPECT_EQ(m.species, species);
        EXPECT_GT(m.triangleCount(), 150u);
        EXPECT_LE(m.jointCount(), 44);
        EXPECT_FALSE(m.skins.empty());
        EXPECT_GT(m.skins.front().texture->width, 0);
        EXPECT_GE(m.clipIndex("idle"), 0);
        EXPECT_GE(m.clipIndex("walk"), 0);
        EXPECT_GE(m.clipIndex("death"), 0);
        // Locomotion and the legacy driver's direction clips, the combo and the skills, being
        // hit, dying and getting up again, eating, swimming, and the frozen and stunned holds.
        for (const std::string_view name : {"idle", "walk", "run", "back", "left", "right", "jump", "hurt", "attack1",
                                            "attack2", "attack3", "skill", "special", "death", "Revive", "Eat",
                                            "Swiming", "iced", "stun"}) {
            const ClipChoice* c = m.choice(name);
            ASSERT_NE(c, nullptr) << "no clip for " << name;
            EXPECT_GE(c->clip, 0);
        }
        // Standing on the ground, heads up front.
        EXPECT_GT(m.height, 0.1f);
        EXPECT_GT(m.restPose[static_cast<std::size_t>(m.head.joint)].translation.z,
                  m.restPose[static_cast<std::size_t>(m.body.joint)].translation.z - 0.05f);
        for (const SkinVertex& v : m.vertices) {
            const float total = v.weights[0] + v.weights[1] + v.weights[2] + v.weights[3];
            ASSERT_NEAR(total, 1.0f, 1e-3f);
        }
    }
    // The stand-ins for what a model lacks: the lion pounces with its run, the hare runs with its walk.
    const SkinnedModelRef lion = animalModel("lion");
    ASSERT_TRUE(lion);
    EXPECT_EQ(lion->clips[static_cast<std::size_t>(lion->choice("attack1")->clip)].name, "run");
    const SkinnedModelRef hare = animalModel("hare");
    ASSERT_TRUE(hare);
    EXPECT_EQ(hare->clips[static_cast<std::size_t>(hare->choice("run")->clip)].name, "walk");
    EXPECT_GT(hare->choice("run")->speed, 1.0f);
}

// The sun's maps draw an animal by its outline: far fewer triangles than its coarsest level,
// over its own vertices, and no leg or tail lost (the outline spans the mesh's box to within
// the error it reports, which decides where it may be used).
TEST(AnimalModels, EveryShadowOutlineIsCoarserAndSpansTheWholeAnimal) {
    for (const char* species : kSpecies) {
        SCOPED_TRACE(species);
        const SkinnedModelRef m = animalModel(species);
        ASSERT_TRUE(m);
        if (m->outline.empty()) continue;
        EXPECT_EQ(m->outline.size() % 3, 0u);
        EXPECT_LT(m->outline.size(), m->trianglesAt(SkinnedModel::kDetailLevels - 1).size() * 4 / 5);
        glm::vec3 lo(1e30f), hi(-1e30f), outLo(1e30f), outHi(-1e30f);
        for (const SkinVertex& v : m->vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        for (const std::uint32_t i : m->outline) {
            ASSERT_LT(i, m->vertices.size());
            outLo = glm::min(outLo, m->vertices[i].position);
            outHi = glm::max(outHi, m->vertices[i].position);
        }
        EXPECT_GE(m->outlineError, 0.0f);
        EXPECT_LT(m->outlineError, 0.1f * m->boundsRadius);
        const float slack = m->outlineError * 1.5f + 1e-4f;
        for (int a = 0; a < 3; ++a) {
            EXPECT_LE(outLo[a] - lo[a], slack) << "axis " << a;
            EXPECT_LE(hi[a] - outHi[a], slack) << "axis " << a;
        }
    }
}

TEST(AnimalModels, AMissingOrBrokenModelIsReportedAndTheStandInIsBuilt) {
    const auto broken = std::filesystem::temp_directory_path() / ("apex-broken-" + std::to_string(::getpid()) + ".glb");
    {
        std::ofstream out(broken, std::ios::binary);
        out << "glTF not really";
    }
    const ModelLoadResult r = loadSkinnedModel(broken);
    EXPECT_FALSE(r.model);
    EXPECT_NE(r.error.find(broken.string()), std::string::npos) << r.error;
    std::filesystem::remove(broken);
    EXPECT_NE(loadSkinnedModel("/nonexistent/wolf.glb").error.find("missing"), std::string::npos);

    Engine engine;
    GameObject* animal = nullptr;
    engine.registerScene("Meadow", [&](Scene&) {
        ModelAnimalSpec spec;
        spec.species = "unicorn";
        spec.name = "Unicorn";
        animal = &buildModelAnimal(spec);
    });
    Log::clear();
    engine.loadSceneNow("Meadow");
    ASSERT_NE(animal, nullptr);
    EXPECT_EQ(animal->name(), "Unicorn");
    EXPECT_FALSE(animal->getComponent<SkinnedAnimal>());
    ASSERT_TRUE(animal->getComponent<AnimalRig>());
    EXPECT_TRUE(animal->getComponent<AnimalRig>()->part(AnimalPart::Body)) << "the primitive animal stands in";
    EXPECT_TRUE(Log::contains("The unicorn model could not be loaded")) << "the log says what went wrong";
    EXPECT_TRUE(Log::contains("unicorn.glb: the file is missing"));
}

struct Rigged : ::testing::Test {
    Engine engine;
    GameObject* animal = nullptr;
    SkinnedAnimal* skin = nullptr;

    void build(const std::string& species) {
        engine.registerScene("Meadow", [this, species](Scene&) {
            ModelAnimalSpec spec;
            spec.species = species;
            animal = &buildModelAnimal(spec);
        });
        engine.loadSceneNow("Meadow");
        ASSERT_NE(animal, nullptr);
        skin = animal->getComponent<SkinnedAnimal>();
        ASSERT_NE(skin, nullptr) << "the " << species << " model is in content/animals";
    }
    void seconds(const float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f); ++i) engine.step(1.0 / 60.0);
    }
    std::vector<JointPose> clipPose(const std::string& clip, const float at) const {
        std::vector<JointPose> out(static_cast<std::size_t>(skin->model->jointCount()));
        skin->model->sample(skin->model->clipIndex(clip), at, out.data());
        return out;
    }
};

TEST_F(Rigged, ClipsPlayToTheirKnownPoses) {
    build("tiger");
    const SkinnedModel& m = *skin->model;
    const float deathLength = m.clips[static_cast<std::size_t>(m.clipIndex("death"))].length();
    // Dying ends lying in the clip's last pose, and stays there.
    ASSERT_TRUE(skin->play("death"));
    seconds(deathLength + 0.5f);
    EXPECT_LT(maxDistance(skin->pose(), clipPose("death", deathLength)), 1e-3f);
    EXPECT_GT(maxDistance(skin->pose(), m.restPose), 0.05f) << "a dead tiger does not stand at rest";
    // Getting up is the fall backwards: it ends where the fall began.
    ASSERT_TRUE(skin->play("Revive"));
    seconds(deathLength + 0.5f);
    EXPECT_LT(maxDistance(skin->pose(), clipPose("death", 0.0f)), 1e-3f);
    // A loop comes round to where it started.
    const float walkLength = m.clips[static_cast<std::size_t>(m.clipIndex("walk"))].length();
    EXPECT_LT(maxDistance(clipPose("walk", 0.0f), clipPose("walk", walkLength)), 1e-4f);
    // A hit staggers and comes back: out and back to the fall's first pose.
    ASSERT_TRUE(skin->playOnce("hurt", "idle", 0.0f));
    seconds(0.5f * 0.2f * deathLength / m.choice("hurt")->speed);
    EXPECT_GT(maxDistance(skin->pose(), clipPose("death", 0.0f)), 0.01f);
    // A clip played once hands over to idle when it ends.
    ASSERT_TRUE(skin->playOnce("attack1"));
    EXPECT_EQ(skin->playing(), "attack1");
    seconds(m.clips[static_cast<std::size_t>(m.clipIndex("attack"))].length() + 0.5f);
    EXPECT_EQ(skin->playing(), "idle");
    EXPECT_FALSE(skin->play("no such clip"));
}

TEST_F(Rigged, CrossFadesBlendAndTheUpperBodyLayerMovesOnlyTheFront) {
    build("wolf");
    const SkinnedModel& m = *skin->model;
    skin->play("idle");
    seconds(0.1f);
    ASSERT_TRUE(skin->crossFade("run", 0.5f));
    seconds(0.1f);
    EXPECT_EQ(skin->playing(), "idle") << "a fifth of the way, the idle still weighs most";
    const std::vector<JointPose> between = skin->pose();
    EXPECT_GT(maxDistance(between, clipPose("idle", 0.2f)), 1e-3f) << "the run already shows";
    seconds(0.6f);
    EXPECT_EQ(skin->playing(), "run");

    // An attack on the upper body over the run leaves the hind legs running.
    skin->play("run");
    seconds(0.3f);
    const std::vector<JointPose> running = skin->pose();
    skin->play("attack1", SkinnedAnimal::kUpperBodyLayer);
    skin->setLayerWeight(SkinnedAnimal::kUpperBodyLayer, 1.0f);
    skin->evaluate(0.0f);
    bool frontMoved = false;
    for (std::size_t j = 0; j < running.size(); ++j) {
        if (m.upperBody[j]) frontMoved = frontMoved || distance(running[j], skin->pose()[j]) > 1e-3f;
        else EXPECT_LT(distance(running[j], skin->pose()[j]), 1e-5f) << "hind joint " << m.jointNames[j];
    }
    EXPECT_TRUE(frontMoved);
}

TEST_F(Rigged, JointMatricesAreTheIdentityAtRestAndAttachmentsFollowTheirJoints) {
    build("tiger");
    const SkinnedModel& m = *skin->model;
    // No clip: every vertex stays where the mesh has it.
    skin->setLayerWeight(SkinnedAnimal::kUpperBodyLayer, 0.0f);
    skin->play("iced");  // the standing pose, held
    skin->evaluate(0.0f);
    const auto& palette = skin->palette();
    ASSERT_EQ(palette.size(), static_cast<std::size_t>(m.jointCount()) * 3);
    const std::vector<JointPose>& rest = m.restPose;
    // The rest pose times the inverse bind is the identity: skinning at rest leaves every vertex in place.
    for (int j = 0; j < m.jointCount(); ++j) {
        glm::mat4 joint = glm::mat4_cast(rest[static_cast<std::size_t>(j)].rotation);
        joint[3] = glm::vec4(rest[static_cast<std::size_t>(j)].translation, 1.0f);
        const glm::mat4 identity = joint * m.inverseBind[static_cast<std::size_t>(j)];
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) ASSERT_NEAR(identity[c][r], c == r ? 1.0f : 0.0f, 1e-3f) << "joint " << j;
    }
    // The palette rows are the pose's joint matrices: a vertex of the head moves with the head.
    const SkinVertex* headVertex = nullptr;
    for (const SkinVertex& v : m.vertices)
        if (v.joints[0] == m.head.joint && v.weights[0] > 0.99f) headVertex = &v;
    ASSERT_NE(headVertex, nullptr);
    const auto skinned = [&](const SkinVertex& v) {
        const glm::vec4 p(v.position, 1.0f);
        const std::size_t j = static_cast<std::size_t>(v.joints[0]) * 3;
        return glm::vec3(glm::dot(skin->palette()[j], p), glm::dot(skin->palette()[j + 1], p), glm::dot(skin->palette()[j + 2], p));
    };

    // A hat goes on the head point, at the top of the head, and rides along as the tiger dies.
    AnimalRig& rig = *animal->getComponent<AnimalRig>();
    GameObject& hat = engine.createObject("Hat");
    ASSERT_TRUE(rig.attach(hat, "head"));
    EXPECT_EQ(hat.parent(), rig.headPoint.get());
    const glm::vec3 standing = hat.transform().position();
    const glm::vec3 headStanding = skinned(*headVertex);
    EXPECT_GT(standing.y, 0.5f * m.height);
    EXPECT_LT(standing.z, 0.0f) << "the head is in front, toward -Z";
    skin->play("death");
    seconds(3.0f);
    const glm::vec3 lying = hat.transform().position();
    EXPECT_LT(lying.y, standing.y - 0.2f) << "the hat goes down with the head";
    const glm::vec3 headLying = skinned(*headVertex);
    // The hat moved as the head did (the model faces +Z, the animal -Z: x and z turn round).
    EXPECT_NEAR(lying.y - standing.y, headLying.y - headStanding.y, 0.15f);
    ASSERT_TRUE(rig.attachmentPoint("body"));
    EXPECT_GT(rig.attachmentPoint("body")->transform().localPosition.y, 0.0f);
}

TEST_F(Rigged, AnAnimatorsStatesAndParametersChooseTheClips) {
    build("bear");
    auto controller = std::make_shared<AnimatorController>();
    controller->addParameter("run", AnimatorParameterType::Bool);
    controller->addParameter("isDead", AnimatorParameterType::Trigger);
    controller->addState("Locomotion", 1.0f);
    controller->addState("attack2", 1.2f, false);
    controller->addState("Die", 1.6f, false);
    controller->addAnyStateTransition("Die").when("isDead").over(0.0f);
    Animator& animator = animal->addComponent<Animator>();
    animator.setController(controller);
    seconds(0.1f);
    EXPECT_EQ(skin->playing(), "idle");
    animator.setBool("run", true);
    seconds(0.1f);
    EXPECT_EQ(skin->playing(), "run");
    animator.play("attack2");
    seconds(0.1f);
    EXPECT_EQ(skin->playing(), "attack2");
    animator.setTrigger("isDead");
    seconds(0.2f);
    EXPECT_EQ(skin->playing(), "death");

    const struct {
        const char* state;
        const char* clip;
    } names[] = {{"Attack1", "attack1"}, {"bite3", "attack3"}, {"Hurt", "hurt"},     {"Death", "death"},
                 {"Revive", "Revive"},   {"Jump", "jump"},     {"Eat", "Eat"},       {"Swiming", "Swiming"},
                 {"IcedUp", "iced"},     {"Stun", "stun"},     {"Run", "run"},       {"Locomotion", ""}};
    for (const auto& n : names) EXPECT_EQ(animalMotion().clipForState(n.state), n.clip) << n.state;
}

TEST_F(Rigged, AnimalsOfOneSkinShareOneMaterialAndTheShopCanRepaintOne) {
    build("wolf");
    const MaterialRef wolf = skinMaterial(skin->model, "wolf");
    EXPECT_EQ(skin->material, wolf);
    EXPECT_EQ(skinMaterial(skin->model, "wolf"), wolf) << "shared, so a pack is one draw";
    EXPECT_NE(skinMaterial(skin->model, "white"), wolf);
    EXPECT_EQ(skinMaterial(skin->model, "no such skin"), skinMaterial(skin->model, skin->model->skins.front().name));
    const MaterialRef own = Material::make(glm::vec3(1.0f), "Painted");
    animal->getComponent<SkinnedMeshRenderer>()->setMaterial(0, own);
    EXPECT_EQ(skin->material, own);
}

// Where the animals are skinned: on the CPU only under a software renderer, unless the
// player's setting says otherwise; a setting the game does not know falls back to the choice
// by renderer and says so.
TEST(SkinningPath, SoftwareRenderersSkinOnTheCpuAndTheSettingOverrides) {
    const std::string llvm = "llvmpipe (LLVM 15.0.6, 256 bits)";
    const std::string chip = "Mali-G78";
    const struct {
        const char* setting;
        std::string renderer;
        SkinningPath path;
    } cases[] = {
        {"auto", llvm, SkinningPath::Cpu},
        {"auto", "softpipe", SkinningPath::Cpu},
        {"auto", "Google SwiftShader", SkinningPath::Cpu},
        {"auto", "ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", SkinningPath::Cpu},
        {"auto", "Software Rasterizer", SkinningPath::Cpu},
        {"auto", chip, SkinningPath::Gpu},
        {"auto", "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", SkinningPath::Gpu},
        {"auto", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", SkinningPath::Gpu},
        {"auto", "", SkinningPath::Gpu},
        {"", llvm, SkinningPath::Cpu},
        {"gpu", llvm, SkinningPath::Gpu},
        {"cpu", chip, SkinningPath::Cpu},
        {"fast", llvm, SkinningPath::Cpu},
        {"fast", chip, SkinningPath::Gpu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + " / " + c.renderer);
        const SkinningChoice choice = chooseSkinning(c.setting, c.renderer);
        EXPECT_EQ(choice.path, c.path);
        EXPECT_FALSE(choice.why.empty());
        if (std::string(c.setting) == "fast") EXPECT_NE(choice.why.find("\"fast\""), std::string::npos) << choice.why;
    }
    // A radeonsi name carries "LLVM" too: only the software rasterisers' own names count.
    EXPECT_TRUE(isSoftwareRenderer("LLVMPIPE"));
    EXPECT_FALSE(isSoftwareRenderer("AMD Radeon (radeonsi, LLVM 15.0.6)"));
}

}  // namespace
}  // namespace apex
