/*
 * Checks how scene text becomes live objects, and how bad text is refused. SceneFile::parse()
 * turns a string into a result holding either a file or an error with a file name and line;
 * build() on the file then creates the objects and returns those without a parent. The fixture
 * registers the component types and a layer name first, as the texts use both. Failing parses must
 * leave the engine's object count unchanged, and references by path must be filled in before
 * awake() runs.
 */
#include <gtest/gtest.h>

#include "TestParts.h"
#include "platform/core/LayerNames.h"
#include "platform/scenefile/SceneFile.h"

namespace apex {
namespace {

using test::Beast;
using test::Den;

class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::registerTestParts();
        // Lets a text write layer = "pack" and be given layer 4.
        LayerNames::set(4, "pack");
    }
    Engine engine;
};

// In TOML each [[object.component]] belongs to the [[object]] most recently opened, so the order
// of the blocks decides who gets a component. The Beast refers to Den and Pup before either is
// written: references may look ahead like this, but a parent must be written above its child.
constexpr const char* kForest = R"(
[[object]]
name = "Forest"
tag = "Enemy"
layer = "pack"
position = [1, 2, 3]
rotation = [0, 90, 0]
scale = 2

[[object.component]]
type = "Beast"
level = 7
speed = 3
title = "Old One"
brave = true
home = [4, 5, 6]
colour = [0.1, 0.2, 0.3, 0.4]
element = "Ice"
scores = [3, 1, 4]
target = "Forest/Den"      # written before the den exists
rival = "Forest/Pup"
points = ["Forest/Den", "Forest"]
drops = [{ count = 2, where = "Forest/Den" }, { count = 5 }]

[[object]]
name = "Den"
parent = "Forest"
active = false
[[object.component]]
type = "Den"
size = 9

[[object]]
name = "Pup"
parent = "Forest"
[[object.component]]
type = "Beast"
)";

TEST_F(SceneFileTest, BuildsObjectsComponentsAndEveryKindOfField) {
    const SceneFileRead read = SceneFile::parse(kForest, "forest.toml", nullptr);
    ASSERT_TRUE(read.file) << read.error;
    const std::vector<GameObject*> roots = read.file->build();
    ASSERT_EQ(roots.size(), 1u);
    GameObject& forest = *roots[0];
    EXPECT_EQ(forest.name(), "Forest");
    EXPECT_TRUE(forest.compareTag("Enemy"));
    EXPECT_EQ(forest.layer(), 4);
    EXPECT_EQ(forest.transform().localPosition, glm::vec3(1, 2, 3));
    // The file gives degrees; converting to a rotation and back rounds, hence the tolerance.
    EXPECT_NEAR(forest.transform().eulerAngles().y, 90.0f, 1e-3f);
    // A single number for scale fills all three axes.
    EXPECT_EQ(forest.transform().localScale, glm::vec3(2));

    const Beast& b = *forest.getComponent<Beast>();
    EXPECT_EQ(b.level, 7);
    EXPECT_FLOAT_EQ(b.speed, 3.0f);
    EXPECT_EQ(b.title, "Old One");
    EXPECT_TRUE(b.brave);
    EXPECT_EQ(b.home, glm::vec3(4, 5, 6));
    EXPECT_FLOAT_EQ(b.colour.w, 0.4f);
    EXPECT_EQ(b.element, 2);
    EXPECT_EQ(b.scores, (std::vector<int>{3, 1, 4}));

    GameObject* den = forest.findChild("Den");
    GameObject* pup = forest.findChild("Pup");
    ASSERT_TRUE(den && pup);
    EXPECT_FALSE(den->activeSelf());
    EXPECT_EQ(den->getComponent<Den>()->size, 9);
    EXPECT_EQ(b.target.get(), den);
    EXPECT_EQ(b.rival.get(), pup->getComponent<Beast>()) << "a component field takes that component of the object";
    ASSERT_EQ(b.points.size(), 2u);
    EXPECT_EQ(b.points[0].get(), den);
    EXPECT_EQ(b.points[1].get(), &forest);
    ASSERT_EQ(b.drops.size(), 2u);
    EXPECT_EQ(b.drops[0].count, 2);
    EXPECT_EQ(b.drops[0].where.get(), den);
    EXPECT_EQ(b.drops[1].count, 5);
    // The second record leaves out where, so its handle stays empty instead of failing the parse
    // or repeating the first record's den.
    EXPECT_FALSE(b.drops[1].where);
    EXPECT_EQ(pup->getComponent<Beast>()->level, 1) << "fields not written keep their defaults";
}

TEST_F(SceneFileTest, EveryMistakeNamesFileAndLineAndBuildsNothing) {
    struct Case {
        const char* text;
        int line;
        const char* says;
    };
    // Lines are counted from 1 within each text. A bad key or value is reported on its own line,
    // while something left out has no line and is reported at the header of its block: a component
    // without a type gives 3, the line of [[object.component]]. A second object with the same path
    // is also reported at its header.
    const Case cases[] = {
        {"[[object]]\nname = \"A\"\nname = \"B\"\n", 3, ""},  // not TOML: a key twice
        {"[[object]]\nname = \"A\"\n[scene]\nx = 1\n", 3, "unknown key scene"},
        {"[[object]]\nname = \"A\"\ncolour = 3\n", 3, "unknown key colour for an object"},
        {"[[object]]\nposition = [1, 2, 3]\n", 1, "an object needs a name"},
        {"[[object]]\nname = \"A\"\n[[object.component]]\ntype = \"Dragon\"\n", 4, "unknown component Dragon"},
        {"[[object]]\nname = \"A\"\n[[object.component]]\nlevel = 3\n", 3, "needs its type"},
        {"[[object]]\nname = \"A\"\n[[object.component]]\ntype = \"Beast\"\nlevle = 3\n", 5,
         "the component Beast has no field levle"},
        {"[[object]]\nname = \"A\"\n[[object.component]]\ntype = \"Beast\"\nlevel = \"high\"\n", 5,
         "Beast.level needs a whole number"},
        {"[[object]]\nname = \"A\"\n[[object.component]]\ntype = \"Beast\"\nlevel = 9999999999\n", 5, "too large"},
        {"[[object]]\nname = \"A\"\n[[object.component]]\ntype = \"Beast\"\nhome = [1, 2]\n", 5, "needs 3 numbers"},
        {"[[object]]\nname = \"A\"\n[[object.component]]\ntype = \"Beast\"\nelement = \"Wind\"\n", 5,
         "none of Normal, Fire, Ice"},
        {"[[object]]\nname = \"A\"\n[[object.component]]\ntype = \"Beast\"\nscores = [1, \"x\"]\n", 5, "(entry 2)"},
        {"[[object]]\nname = \"A\"\n[[object.component]]\ntype = \"Beast\"\ndrops = [{ cuont = 1 }]\n", 5,
         "without a field cuont"},
        {"[[object]]\nname = \"A\"\n[[object.component]]\ntype = \"Beast\"\ntarget = \"A/Nest\"\n", 5,
         "no object of this file has the path \"A/Nest\""},
        {"[[object]]\nname = \"A\"\nparent = \"B\"\n", 3, "is not an object written above"},
        {"[[object]]\nname = \"A\"\n[[object]]\nname = \"A\"\n", 3, "a second object has the path \"A\""},
        {"[[object]]\nname = \"A/B\"\n", 2, "cannot hold a /"},
        {"[[object]]\nname = \"A\"\nprefab = \"Wolf\"\n", 3, "no prefab library"},
        {"[[object]]\nname = \"A\"\nlayer = 40\n", 3, "from 0 to 31"},
        {"[[object]]\nname = \"A\"\nlayer = \"lava\"\n", 3, "no layer named lava"},
        {"[[object]]\nname = \"A\"\n[[object.component]]\ntype = \"Beast\"\nat = \"Head\"\n", 5,
         "only for prefab instances"},
        {"[[object]]\nname = \"A\"\n[[object.component]]\ntype = \"Beast\"\nenabled = 0\n", 5,
         "enabled needs true or false"},
    };
    const std::size_t before = engine.objectCount();
    for (const Case& c : cases) {
        const SceneFileRead read = SceneFile::parse(c.text, "bad.toml", nullptr);
        EXPECT_FALSE(read.file) << c.text;
        EXPECT_NE(read.error.find("bad.toml:" + std::to_string(c.line) + ":"), std::string::npos)
            << c.text << "\n-> " << read.error;
        EXPECT_NE(read.error.find(c.says), std::string::npos) << c.text << "\n-> " << read.error;
    }
    EXPECT_EQ(engine.objectCount(), before);
}

TEST_F(SceneFileTest, AMissingFileIsNamed) {
    const SceneFileRead read = SceneFile::read("/nonexistent/scene.toml", nullptr);
    EXPECT_FALSE(read.file);
    EXPECT_NE(read.error.find("/nonexistent/scene.toml"), std::string::npos);
}

TEST_F(SceneFileTest, ComponentsWakeAfterEveryFieldAndReferenceIsSet) {
    // Notes in awake() whether its reference was already set, as that moment cannot be seen from
    // outside afterwards. friend is a C++ keyword, so the member is friendObj while the file key
    // stays friend.
    struct Waker : Component {
        Handle<GameObject> friendObj;
        bool sawFriend = false;
        void describe(FieldList& f) override { f.add("friend", friendObj); }
        void awake() override { sawFriend = static_cast<bool>(friendObj); }
    };
    ComponentTypes::add<Waker>("Waker");
    // B is written after A, so the reference can be set in time only if B exists before A's
    // component wakes.
    const SceneFileRead read = SceneFile::parse(
        "[[object]]\nname = \"A\"\n[[object.component]]\ntype = \"Waker\"\nfriend = \"B\"\n[[object]]\nname = \"B\"\n",
        "wake.toml", nullptr);
    ASSERT_TRUE(read.file) << read.error;
    EXPECT_TRUE(read.file->build()[0]->getComponent<Waker>()->sawFriend);
}

// A component written switched off is built off: it never wakes into its enable handler
// until something turns it on (a trapped animal's roaming, freed by the player).
TEST_F(SceneFileTest, AComponentWrittenSwitchedOffIsBuiltOff) {
    // Roamer describes no fields of its own, so enabled is a key the reader takes for the
    // component itself and not one found through describe().
    struct Roamer : Component {
        int enables = 0;
        void onEnable() override { ++enables; }
    };
    ComponentTypes::add<Roamer>("Roamer");
    const SceneFileRead read = SceneFile::parse(
        "[[object]]\nname = \"A\"\n[[object.component]]\ntype = \"Roamer\"\nenabled = false\n", "off.toml", nullptr);
    ASSERT_TRUE(read.file) << read.error;
    auto* roamer = read.file->build()[0]->getComponent<Roamer>();
    EXPECT_FALSE(roamer->enabled());
    EXPECT_EQ(roamer->enables, 0);
    // Turning it on afterwards runs the handler exactly once, which shows that it was held back
    // and not lost.
    roamer->setEnabled(true);
    EXPECT_EQ(roamer->enables, 1);
}

}  // namespace
}  // namespace apex
