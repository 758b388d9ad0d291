/*
 * Covers switching between registered scenes and building objects from prefabs or from other
 * objects. The scene tests share a fixture that registers two scenes and starts in the first;
 * their recorders write to a common journal, from which the tests count creations and
 * destructions. A requested load takes effect at the end of the next step, so the tests look both
 * before and after it. The prefab tests need no scene: they change an instance and check which
 * values a copy takes from it and which come from the recipe.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using namespace apex;
using namespace apex::test;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Marker : Component {
    int value = 0;
};

// The journal is declared before the engine and so is destroyed after it; recorders that still
// write while the engine goes down have a live journal to write to.
struct TwoScenes : ::testing::Test {
    Journal journal;
    Engine engine;
    void SetUp() override {
        // The order of registration sets the build index: "Menu" is 0 and "World" is 1.
        engine.registerScene("Menu", [this](Scene&) {
            auto& r = GameObject::create("menu").addComponent<Recorder>();
            r.journal = &journal;
            r.label = "menu";
        });
        engine.registerScene("World", [this](Scene&) {
            auto& r = GameObject::create("world").addComponent<Recorder>();
            r.journal = &journal;
            r.label = "world";
        });
        // Loads at once, so a test begins with the menu already in place.
        engine.loadSceneNow("Menu");
    }
};

}  // namespace

TEST_F(TwoScenes, LoadHappensAtTheEndOfTheFrameByNameOrPosition) {
    engine.step(kFrame);
    EXPECT_TRUE(engine.loadScene("World"));
    // The request was accepted, but the menu and its objects stay until the step finishes.
    EXPECT_EQ(engine.activeScene().name, "Menu");
    EXPECT_NE(engine.find("menu"), nullptr);
    engine.step(kFrame);
    EXPECT_EQ(engine.activeScene().name, "World");
    EXPECT_EQ(engine.activeScene().buildIndex, 1);
    EXPECT_EQ(engine.find("menu"), nullptr);
    EXPECT_EQ(count(journal, "menu:destroy"), 1);
    EXPECT_EQ(count(journal, "world:awake"), 1);

    // A number selects by build index, so 0 leads back to "Menu".
    EXPECT_TRUE(engine.loadScene(0));
    engine.step(kFrame);
    EXPECT_EQ(engine.activeScene().name, "Menu");
    EXPECT_FALSE(engine.loadScene("Nowhere"));
    EXPECT_TRUE(Log::contains("Scene 'Nowhere' is not in the build"));
}

TEST_F(TwoScenes, MarkedObjectsSurviveAndTheActiveSceneReloads) {
    auto& keeper = GameObject::create("keeper");
    auto& kid = GameObject::create("kid");
    kid.setParent(&keeper);
    // Only the parent is marked; the child has to survive because it hangs below it.
    engine.keepAcrossScenes(keeper);
    engine.step(kFrame);
    engine.reloadScene();
    engine.step(kFrame);
    EXPECT_EQ(count(journal, "menu:destroy"), 1);
    // One awake from the fixture's first load and one from the reload.
    EXPECT_EQ(count(journal, "menu:awake"), 2);
    EXPECT_NE(engine.findByPath("keeper/kid"), nullptr);
    engine.loadScene("World");
    engine.step(kFrame);
    EXPECT_NE(engine.findByPath("keeper/kid"), nullptr);
}

TEST(Prefabs, InstantiateBuildsTheRecipeAndCopiesOfItsObjectsKeepTheirChanges) {
    Engine engine;
    int built = 0;
    const auto prefab = Prefab::make("Wolf", [&](GameObject& root) {
        // Counts runs of the recipe, which tells copying an object apart from building a new one.
        ++built;
        root.addComponent<Marker>().value = 7;
        GameObject::create("Jaw").setParent(&root, false);
    });
    GameObject* wolf = engine.instantiate(prefab, {1, 2, 3}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(wolf, nullptr);
    EXPECT_EQ(wolf->name(), "Wolf");
    EXPECT_EQ(wolf->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(wolf->getComponent<Marker>()->value, 7);
    EXPECT_NE(wolf->findChild("Jaw"), nullptr);
    EXPECT_EQ(wolf->prefab(), prefab);

    wolf->setName("Wolf_Pooled");
    wolf->setTag("Enemy");
    wolf->setActive(false);  // spawners copy hidden templates
    // Differs from the recipe's 7, so the value found on a later object shows where it came from:
    // 8 from the changed wolf, 7 from the prefab.
    wolf->getComponent<Marker>()->value = 8;
    GameObject::create("Tail").setParent(wolf, false);
    GameObject* copy = engine.instantiate(*wolf, {5, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(built, 1) << "a copy is made from the object as it is, not from the recipe";
    EXPECT_EQ(copy->getComponent<Marker>()->value, 8);
    EXPECT_NE(copy->findChild("Tail"), nullptr);
    EXPECT_EQ(copy->prefab(), prefab) << "the copy still knows its prefab";
    GameObject* fresh = engine.instantiate(copy->prefab(), {}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(fresh->getComponent<Marker>()->value, 7) << "the prefab gives the template's configuration";
    EXPECT_EQ(copy->name(), "Wolf_Pooled");
    EXPECT_TRUE(copy->compareTag("Enemy"));
    // The hidden state is copied along with the rest, so whoever copies a hidden template has to
    // activate the copy.
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_NE(copy->findChild("Jaw"), nullptr);
    EXPECT_EQ(copy->transform().position(), glm::vec3(5, 0, 0));
}

TEST(Prefabs, PlainSceneObjectsCopyComponentByComponent) {
    Engine engine;
    auto& original = GameObject::create("Rock");
    original.addComponent<Marker>().value = 3;
    auto& moss = GameObject::create("Moss");
    moss.setParent(&original);
    moss.addComponent<Marker>().value = 4;
    GameObject* copy = engine.instantiate(original, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &original);
    EXPECT_EQ(copy->getComponent<Marker>()->value, 3);
    ASSERT_NE(copy->findChild("Moss"), nullptr);
    EXPECT_EQ(copy->findChild("Moss")->getComponent<Marker>()->value, 4);
    // The copy has a component of its own and does not share the original's.
    EXPECT_NE(copy->getComponent<Marker>(), original.getComponent<Marker>());
}
