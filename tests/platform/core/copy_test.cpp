/*
 * Copies small animals with Engine::instantiate and checks what their components hold afterwards.
 * The copy works from the fields a component lists in describe(): a handle into the copied subtree
 * is moved to the matching part of the copy, and one to an object outside it keeps its target. A
 * component that cannot be copy-constructed is rebuilt from those fields if its type is
 * registered, and is otherwise left out and logged. A handle to such a left-out part ends up
 * empty.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/ComponentTypes.h"
#include "platform/core/core.h"

using namespace apex;

namespace {

struct Jaw : Component {
    Handle<GameObject> tooth;          // a child of the animal
    Handle<GameObject> prey;           // an object outside it
    Handle<Jaw> otherJaw;              // a component inside it
    std::vector<Handle<GameObject>> teeth;
    struct Bite {
        Handle<GameObject> at;
        int damage = 0;
    };
    std::vector<Bite> bites;
    void describe(FieldList& f) override {
        f.add("tooth", tooth);
        f.add("prey", prey);
        f.add("otherJaw", otherJaw);
        f.add("teeth", teeth);
        // Handles inside records are reached through this function, which lists the fields of one
        // Bite at a time.
        f.addRecords("bites", bites, [](FieldList& r, Bite& b) {
            r.add("at", b.at);
            r.add("damage", b.damage);
        });
    }
};

// A component that cannot be copy-constructed: it owns its memory alone.
struct Stomach : Component {
    std::unique_ptr<int> contents = std::make_unique<int>(0);
    int meals = 0;
    void describe(FieldList& f) override { f.add("meals", meals); }
};
// The unique_ptr rules out a copy constructor, and the type is neither registered nor described,
// so a copied animal goes without it.
struct Heart : Component {
    std::unique_ptr<int> beats = std::make_unique<int>(0);
};

TEST(Copies, HandlesIntoTheCopiedSubtreePointAtTheCopyAndOthersStay) {
    Engine engine;
    GameObject& prey = GameObject::create("Hare");
    GameObject& wolf = GameObject::create("Wolf");
    GameObject& head = GameObject::create("Head");
    head.setParent(&wolf, false);
    GameObject& fang = GameObject::create("Fang");
    fang.setParent(&head, false);
    Jaw& jaw = wolf.addComponent<Jaw>();
    Jaw& lower = head.addComponent<Jaw>();
    jaw.tooth = &fang;
    jaw.prey = &prey;
    jaw.otherJaw = &lower;
    // The null entry must keep its place in the copy, which is why three teeth are expected there
    // and not two.
    jaw.teeth = {&fang, &prey, nullptr};
    jaw.bites = {{&fang, 4}, {&prey, 9}};

    GameObject* copy = engine.instantiate(wolf, {3, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    // Found by its path below the copy's root, this is the fang that the copied handles are
    // expected to point at.
    GameObject* copiedFang = copy->findChild("Head/Fang");
    const Jaw& c = *copy->getComponent<Jaw>();
    EXPECT_EQ(c.tooth.get(), copiedFang);
    EXPECT_EQ(c.prey.get(), &prey);
    EXPECT_EQ(c.otherJaw.get(), copy->findChild("Head")->getComponent<Jaw>());
    ASSERT_EQ(c.teeth.size(), 3u);
    EXPECT_EQ(c.teeth[0].get(), copiedFang);
    EXPECT_EQ(c.teeth[1].get(), &prey);
    EXPECT_FALSE(c.teeth[2]);
    ASSERT_EQ(c.bites.size(), 2u);
    EXPECT_EQ(c.bites[0].at.get(), copiedFang);
    EXPECT_EQ(c.bites[0].damage, 4);
    EXPECT_EQ(c.bites[1].at.get(), &prey);
    EXPECT_EQ(jaw.tooth.get(), &fang) << "the original is untouched";
}

TEST(Copies, AMoveOnlyComponentIsRebuiltFromItsFieldsOrNamedInTheLog) {
    Engine engine;
    Log::clear();
    // Registration lets the copy make a new Stomach, into which the described meals value of 3 is
    // carried. contents is not described, so the new one keeps the int its own initializer made.
    ComponentTypes::add<Stomach>("Stomach");
    GameObject& bear = GameObject::create("Bear");
    bear.addComponent<Stomach>().meals = 3;
    bear.addComponent<Heart>();
    GameObject* copy = engine.instantiate(bear, {}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->getComponent<Stomach>(), nullptr);
    EXPECT_EQ(copy->getComponent<Stomach>()->meals, 3);
    EXPECT_EQ(copy->getComponent<Heart>(), nullptr);
    EXPECT_TRUE(Log::contains("Copy of Bear: the component")) << "a component left out is named";
    EXPECT_TRUE(Log::contains("Heart cannot be copied"));
}

struct Pulse : Component {
    Handle<Heart> heart;
    void describe(FieldList& f) override { f.add("heart", heart); }
};

TEST(Copies, AHandleToAPartTheCopyLacksIsEmptiedAndLoggedWithItsField) {
    Engine engine;
    Log::clear();
    GameObject& owl = GameObject::create("Owl");
    // The heart belongs to the copied owl, so the handle cannot simply keep its target as one to
    // an outside object does. The copy has no heart to move it to either, so it is emptied.
    owl.addComponent<Pulse>().heart = &owl.addComponent<Heart>();
    GameObject* copy = engine.instantiate(owl, {}, glm::quat(1, 0, 0, 0));
    EXPECT_FALSE(copy->getComponent<Pulse>()->heart) << "never the original's heart";
    EXPECT_TRUE(Log::contains("field heart points at an object the copy cannot point at"));
}

}  // namespace
