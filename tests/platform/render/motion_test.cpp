// The motion file drives how animals read their animators: other words, other motions.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/anim/Animator.h"
#include "platform/core/ContentDir.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/AnimalBuilder.h"
#include "platform/render/AnimalMotion.h"
#include "platform/render/AnimalPose.h"
#include "platform/render/ModelAnimal.h"
#include "platform/render/SkinnedAnimal.h"

namespace apex {
namespace {

// A small motion file of another game: it gallops, pounces and wears a crown.
constexpr const char* kOtherGame = R"(
[[rigged.state]]
words = ["pounce"]
clip = "leap"
steps = 2

[[rigged.flag]]
parameter = "Gallop"
clip = "run"

[rigged.moving]
clip = "trot"
rest = "idle"

[pose.parameters]
forward = ["speed"]
run = ["Gallop"]
dead = ["Fallen"]

[[pose.state]]
words = ["pounce"]
motion = "attack"

[pose.clips]
stand = "idle"
trot = "walk"

[points.head]
object = "Crown"
names = ["top"]

[points.body]
object = "Saddle"
names = ["back"]
)";

// The mapping installed by useAnimalMotion outlives the call and is read by the animal builders,
// which are never handed it. A test that swaps it would change every later animal in the same
// process, hence a fixture.
struct MotionFile : ::testing::Test {
    // A destructor also runs when a fatal ASSERT leaves the test body early, which a restore at
    // the end of the body would not.
    ~MotionFile() override {
        // Back to the game's own file for the tests after this one.
        useAnimalMotion(readAnimalMotion(contentFile("animals/motion.toml").string()).motion);
    }
};

TEST_F(MotionFile, TheGamesFileReadsAndAnotherFileDrivesTheMapping) {
    // Reading a file does not put it to use; the shipped one is only checked for errors here.
    const AnimalMotionRead shipped = readAnimalMotion(contentFile("animals/motion.toml").string());
    ASSERT_TRUE(shipped.ok()) << shipped.error;

    const AnimalMotionRead other = parseAnimalMotion(kOtherGame, "other.toml");
    ASSERT_TRUE(other.ok()) << other.error;
    // Case is ignored and a trailing number picks the step, held to the file's steps = 2: no
    // number gives leap1, and 7 gives leap2 rather than a leap7 that does not exist.
    EXPECT_EQ(other.motion.clipForState("Pounce"), "leap1");
    EXPECT_EQ(other.motion.clipForState("pounce7"), "leap2");
    EXPECT_EQ(other.motion.clipForState("Attack1"), "");  // the game's words mean nothing here
    // Must come before the scene is built, because the attachment points take their object names
    // from the mapping in use at that moment.
    useAnimalMotion(other.motion);

    Engine engine;
    GameObject* animal = nullptr;
    engine.registerScene("Meadow", [&](Scene&) {
        animal = &buildAnimal(AnimalSpec{});
        animal->addComponent<AnimalPose>();
    });
    // The scene's builder runs in here and sets the pointer, so nothing may dereference it
    // earlier.
    engine.loadSceneNow("Meadow");
    const AnimalRig& rig = *animal->getComponent<AnimalRig>();
    AnimalPose& pose = *animal->getComponent<AnimalPose>();
    // The points carry the file's names and answer to them.
    ASSERT_NE(rig.attachmentPoint("top"), nullptr);
    EXPECT_EQ(rig.attachmentPoint("top")->name(), "Crown");
    // A point answers both to the words in its names list and to its object name, and both lead to
    // the same object.
    EXPECT_EQ(rig.attachmentPoint("back"), rig.bodyPoint.get());
    EXPECT_EQ(rig.attachmentPoint("Saddle"), rig.bodyPoint.get());
    EXPECT_EQ(rig.attachmentPoint("hat"), nullptr);

    auto controller = std::make_shared<AnimatorController>();
    controller->addParameter("speed", AnimatorParameterType::Float);
    // Declared although the file does not list it, so that setting it really changes the animator
    // and the mapping alone decides that it means nothing.
    controller->addParameter("run", AnimatorParameterType::Bool);
    controller->addParameter("Gallop", AnimatorParameterType::Bool);
    controller->addParameter("Fallen", AnimatorParameterType::Bool);
    controller->addState("stand", 1.0f);
    // Matches the file's word "pounce" despite the capital and the number, and so selects the pose
    // motion "attack".
    controller->addState("Pounce2", 0.6f, false);
    Animator& animator = animal->addComponent<Animator>();
    animator.setController(controller);
    // Fixed steps keep the blends repeatable: 30 frames are half a second of game time, whatever
    // the machine's speed.
    const auto frames = [&](const int n) {
        for (int f = 0; f < n; ++f) engine.step(1.0 / 60.0);
    };

    // "run" is no parameter of this file's; "Gallop" is.
    animator.setFloat("speed", 1.0f);
    animator.setBool("run", true);
    frames(30);
    EXPECT_LT(pose.runWeight(), 0.1f);
    EXPECT_GT(pose.walkWeight(), 0.9f);
    animator.setBool("Gallop", true);
    frames(30);
    EXPECT_GT(pose.runWeight(), 0.9f);

    // Walking and running are switched off first, leaving the pounce as the only motion asked for.
    animator.setFloat("speed", 0.0f);
    animator.setBool("Gallop", false);
    animator.play("Pounce2");
    // The animal faces -Z, so a lunge forward is a negative z. The minimum over the 20 frames
    // catches its furthest reach even if the model is already on its way back at the last one.
    float lunge = 0.0f;
    for (int f = 0; f < 20; ++f) {
        engine.step(1.0 / 60.0);
        lunge = std::min(lunge, rig.model->transform().localPosition.z);
    }
    EXPECT_LT(lunge, -0.2f);
    animator.setBool("Fallen", true);
    frames(60);
    EXPECT_GT(pose.deadWeight(), 0.99f);

    // play takes the names on the left of [pose.clips]: "trot" is one, while "walk" is only the
    // motion it stands for.
    EXPECT_TRUE(pose.play("trot"));
    EXPECT_FALSE(pose.play("walk"));

    // A rigged animal: its points carry the file's names, and only "Gallop" runs it.
    GameObject* tiger = nullptr;
    // The rig and pose references above belong to the Meadow's animal and are not used again once
    // this scene loads.
    engine.registerScene("Plain", [&](Scene&) {
        ModelAnimalSpec spec;
        spec.species = "tiger";
        tiger = &buildModelAnimal(spec);
    });
    engine.loadSceneNow("Plain");
    ASSERT_NE(tiger, nullptr);
    SkinnedAnimal* skin = tiger->getComponent<SkinnedAnimal>();
    ASSERT_NE(skin, nullptr) << "the tiger model is in content/animals";
    EXPECT_TRUE(tiger->findChild("Crown"));
    EXPECT_TRUE(tiger->findChild("Saddle"));
    auto locomotion = std::make_shared<AnimatorController>();
    locomotion->addParameter("run", AnimatorParameterType::Bool);
    locomotion->addParameter("Gallop", AnimatorParameterType::Bool);
    // No state entry of the file has this word, so the flags and the moving table choose the clip:
    // "idle" at rest, "run" under Gallop.
    locomotion->addState("Locomotion", 1.0f);
    Animator& drive = tiger->addComponent<Animator>();
    drive.setController(locomotion);
    drive.setBool("run", true);
    frames(5);
    EXPECT_EQ(skin->playing(), "idle");
    drive.setBool("Gallop", true);
    frames(5);
    EXPECT_EQ(skin->playing(), "run");
}

TEST_F(MotionFile, ABrokenFileIsAnErrorWithItsFileAndLine) {
    const std::string good = kOtherGame;
    const auto replaced = [&](const std::string& from, const std::string& to) {
        // The text to replace must occur in the good file: find would otherwise return npos and
        // replace would throw. Only the first match changes, which matters for the words line that
        // two tables share.
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {replaced("clip = \"leap\"", "clip = \"leap"), "other.toml:4:"},
        {replaced("run = [\"Gallop\"]", "trot = [\"Gallop\"]"), "other.toml:17: pose.parameters has no key \"trot\""},
        {replaced("motion = \"attack\"", "motion = \"fly\""), "other.toml:22: pose.state names no pose motion \"fly\""},
        {replaced("words = [\"pounce\"]\nclip", "words = \"pounce\"\nclip"), "other.toml:3: rigged.state.words must be a list"},
        {replaced("[points.body]", "[points.tail]"), "points has no key \"tail\""},
        {replaced("rest = \"idle\"", "rest = 3"), "other.toml:13: rigged.moving.rest must be text"},
        {good.substr(0, good.find("[points.head]")), "the motion file needs a [points] table"},
    };
    for (const auto& c : cases) {
        const AnimalMotionRead r = parseAnimalMotion(c.text, "other.toml");
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        EXPECT_TRUE(r.motion.stateClips.empty());  // nothing half-read is kept
    }
    // Parsing works on text alone, so a file that cannot be opened is tested through the reading
    // function; it too reports by its error string.
    EXPECT_NE(readAnimalMotion("/nonexistent/motion.toml").error.find("cannot be opened"), std::string::npos);
}

}  // namespace
}  // namespace apex
