/*
 * Checks that prefab files are loaded by name, copied into an engine and reused inside other
 * files. The fixture writes small TOML files into a temporary folder, and each test points a
 * PrefabLibrary at that folder. From there a prefab either goes from get() to
 * engine.instantiate(), or is pulled in by name while SceneFile::parse() reads a text and is then
 * built with the rest by build(). Results are checked on the objects, or on the error text when
 * loading is refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestParts.h"
#include "platform/scenefile/PrefabLibrary.h"
#include "platform/scenefile/SceneFile.h"

namespace apex {
namespace {

using test::Beast;
using test::Den;

class PrefabLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::registerTestParts();
        // The test's name is part of the path so that tests of this fixture running at the same
        // time do not write to or delete each other's files.
        folder = std::filesystem::temp_directory_path() /
                 ("apex-prefabs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        // The Beast points at a child written further down, by a path that starts at the prefab's
        // own top object. Den leaves out its size, so a plain copy keeps the default 3.
        write("Wolf", R"(
[[object]]
name = "Wolf"
tag = "Enemy"
[[object.component]]
type = "Beast"
level = 3
target = "Wolf/Head"
[[object]]
name = "Head"
parent = "Wolf"
[[object.component]]
type = "Den"
)");
        // The third object is an instance of Loop inside Loop itself, so expanding it without a
        // check would never end.
        write("Loop", "[[object]]\nname = \"Loop\"\n[[object]]\nname = \"Inner\"\nparent = \"Loop\"\n"
                      "[[object]]\nprefab = \"Loop\"\nparent = \"Loop\"\n");
        write("Twins", "[[object]]\nname = \"A\"\n[[object]]\nname = \"B\"\n");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(folder / (name + ".toml")) << text;
    }

    // build() is not handed an engine, yet its objects are found through this one, so it has to be
    // alive while a test builds.
    Engine engine;
    std::filesystem::path folder;
};

TEST_F(PrefabLibraryTest, SpawnedPrefabsPointAtTheirOwnParts) {
    PrefabLibrary library(folder.string());
    const PrefabRef wolf = library.get("Wolf");
    ASSERT_TRUE(wolf) << library.lastError();
    EXPECT_EQ(library.get("Wolf"), wolf) << "read once";
    GameObject* a = engine.instantiate(wolf, {1, 0, 0}, glm::quat(1, 0, 0, 0));
    GameObject* b = engine.instantiate(wolf, {2, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name(), "Wolf");
    EXPECT_TRUE(a->compareTag("Enemy"));
    EXPECT_EQ(a->transform().position(), glm::vec3(1, 0, 0));
    EXPECT_EQ(a->prefab(), wolf);
    // Each copy must refer to its own Head. A reference resolved once and shared could still look
    // right on one copy, which is why two are made.
    EXPECT_EQ(a->getComponent<Beast>()->target.get(), a->findChild("Head"));
    EXPECT_EQ(b->getComponent<Beast>()->target.get(), b->findChild("Head"));
}

TEST_F(PrefabLibraryTest, InstancesInAFileTakeOverridesAndChildrenOfTheirOwn) {
    PrefabLibrary library(folder.string());
    const SceneFileRead read = SceneFile::parse(R"(
[[object]]
name = "Pack"
[[object]]
name = "Alpha"
parent = "Pack"
prefab = "Wolf"
position = [5, 0, 0]
[[object.component]]
type = "Beast"
level = 10
[[object.component]]
type = "Den"
at = "Head"
size = 1
[[object]]
name = "Collar"
parent = "Pack/Alpha"
[[object.component]]
type = "Den"
size = 4
[[object]]
name = "Watcher"
[[object.component]]
type = "Beast"
target = "Pack/Alpha/Head"
[[object]]
name = "Keeper"
[[object.component]]
type = "Beast"
target = "Pack/Alpha/Collar"
)",
                                                "pack.toml", &library);
    ASSERT_TRUE(read.file) << read.error;
    // Roots come back in file order: Pack is 0, Watcher 1 and Keeper 2. Alpha is not among them
    // because it has a parent.
    const auto roots = read.file->build();
    GameObject* alpha = engine.findByPath("Pack/Alpha");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->transform().position(), glm::vec3(5, 0, 0));
    EXPECT_EQ(alpha->getComponents<Beast>().size(), 1u) << "the override changes the prefab's Beast";
    EXPECT_EQ(alpha->getComponent<Beast>()->level, 10);
    // Written with at = "Head", the entry reaches the Den on the prefab's child and takes its size
    // from the default 3 to 1.
    EXPECT_EQ(alpha->findChild("Head")->getComponent<Den>()->size, 1);
    EXPECT_EQ(roots[1]->getComponent<Beast>()->target.get(), alpha->findChild("Head"));
    // A child written under the instance goes beside the prefab's own.
    ASSERT_NE(alpha->findChild("Collar"), nullptr);
    EXPECT_EQ(alpha->findChild("Collar")->getComponent<Den>()->size, 4);
    EXPECT_EQ(alpha->children().size(), 2u);
    EXPECT_EQ(roots[2]->getComponent<Beast>()->target.get(), alpha->findChild("Collar"));
}

// A prefab file whose top object is an instance of another prefab: the other's parts, its
// own references pointing into each copy, then the file's changes and added children.
TEST_F(PrefabLibraryTest, APrefabMadeFromAnotherKeepsItsPartsAndTakesItsChanges) {
    // The top object is now called AlphaWolf, yet the path Wolf/Head written inside the base must
    // still find the child.
    write("AlphaWolf", R"(
[[object]]
name = "AlphaWolf"
prefab = "Wolf"
[[object.component]]
type = "Beast"
level = 9
[[object]]
name = "Scar"
parent = "AlphaWolf"
[[object.component]]
type = "Beast"
target = "AlphaWolf/Head"
)");
    PrefabLibrary library(folder.string());
    const PrefabRef alpha = library.get("AlphaWolf");
    ASSERT_TRUE(alpha) << library.lastError();
    GameObject* a = engine.instantiate(alpha, {1, 0, 0}, glm::quat(1, 0, 0, 0));
    GameObject* b = engine.instantiate(alpha, {2, 0, 0}, glm::quat(1, 0, 0, 0));
    for (GameObject* o : {a, b}) {
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->name(), "AlphaWolf");
        EXPECT_TRUE(o->compareTag("Enemy")) << "the base's tag";
        ASSERT_EQ(o->getComponents<Beast>().size(), 1u) << "changed, not doubled";
        EXPECT_EQ(o->getComponent<Beast>()->level, 9);
        EXPECT_EQ(o->getComponent<Beast>()->target.get(), o->findChild("Head")) << "the base's own reference";
        ASSERT_NE(o->findChild("Scar"), nullptr);
        EXPECT_EQ(o->findChild("Scar")->getComponent<Beast>()->target.get(), o->findChild("Head"));
    }
}

TEST_F(PrefabLibraryTest, BrokenMissingAndSelfContainingPrefabsAreRefusedWithTheReason) {
    PrefabLibrary library(folder.string());
    EXPECT_FALSE(library.get("Bear"));
    EXPECT_NE(library.lastError().find("no prefab Bear"), std::string::npos);
    EXPECT_FALSE(library.get("Loop"));
    EXPECT_NE(library.lastError().find("contains itself"), std::string::npos) << library.lastError();
    EXPECT_FALSE(library.get("Twins"));
    EXPECT_NE(library.lastError().find("one top object"), std::string::npos);
    // The name leads out of the library's folder; only the refusal is checked here, not its
    // wording.
    EXPECT_FALSE(library.get("../Wolf"));

    const SceneFileRead read =
        SceneFile::parse("[[object]]\nname = \"A\"\n[[object]]\nprefab = \"Bear\"\n", "zoo.toml", &library);
    EXPECT_NE(read.error.find("zoo.toml:4: prefab \"Bear\" cannot be used"), std::string::npos) << read.error;
    const SceneFileRead badChild = SceneFile::parse(
        "[[object]]\nprefab = \"Wolf\"\n[[object.component]]\ntype = \"Den\"\nat = \"Tail\"\n", "zoo.toml", &library);
    EXPECT_NE(badChild.error.find("zoo.toml:5: prefab Wolf has no child \"Tail\""), std::string::npos)
        << badChild.error;
    const SceneFileRead twoHeads = SceneFile::parse(
        "[[object]]\nname = \"W\"\nprefab = \"Wolf\"\n[[object]]\nname = \"Head\"\nparent = \"W\"\n", "zoo.toml",
        &library);
    EXPECT_NE(twoHeads.error.find("zoo.toml:4: the prefab of \"W\" already has a child \"Head\""), std::string::npos)
        << twoHeads.error;
}

}  // namespace
}  // namespace apex
