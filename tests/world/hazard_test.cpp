#include <gtest/gtest.h>

#include "WorldScene.h"
#include "world/DamageAreaC.h"

using namespace apex;
using namespace apex::test;
using world::DamageAreaC;

namespace {

// A thorn patch 4 units across at x = 10 and an animal that walks the x axis through it.
struct Thorns {
    Thorns(const std::string& tag, const bool hasStatus) {
        patch.transform().setPosition({10.0f, 1.0f, 0.0f});
        auto& volume = patch.addComponent<BoxCollider>();
        volume.size = {4.0f, 4.0f, 4.0f};
        volume.isTrigger = true;
        area = &patch.addComponent<DamageAreaC>();
        animal.setTag(tag);
        animal.transform().setPosition({0.0f, 1.0f, 0.0f});
        controller = &animal.addComponent<CharacterController>();
        if (hasStatus) status = &animal.addComponent<HitBook>();
        engine.step(kFrame);
    }
    // Walks along x at 5 units a second until it stands at `x`.
    void walkTo(const float x) {
        for (int i = 0; i < 2000 && std::abs(animal.transform().position().x - x) > 0.05f; ++i) {
            const float dx = x - animal.transform().position().x;
            controller->move({std::clamp(dx, -5.0f / 60.0f, 5.0f / 60.0f), 0.0f, 0.0f});
            engine.step(kFrame);
        }
        engine.runFrames(3);
    }

    Engine engine;
    GameObject& ground = makeGround();
    GameObject& patch = GameObject::create("Thorns");
    GameObject& animal = GameObject::create("Player");
    DamageAreaC* area = nullptr;
    CharacterController* controller = nullptr;
    HitBook* status = nullptr;
};

}  // namespace

TEST(DamageArea, HurtsThePlayerOnceAnEntryWithAPlainHitOfItsDamage) {
    Thorns t("Player", true);
    t.walkTo(10.0f);
    EXPECT_EQ(t.status->hits, std::vector<std::string>{"physical 50 0"});
    t.engine.runSeconds(3.0);  // standing in it
    t.walkTo(11.5f);           // walking about inside
    EXPECT_EQ(t.status->hits.size(), 1u);
    t.walkTo(20.0f);
    t.walkTo(9.0f);  // and back in
    EXPECT_EQ(t.status->hits.size(), 2u);
}

TEST(DamageArea, LeavesAloneWhatIsNotThePlayerAndAPlayerWithoutStatus) {
    const struct {
        const char* tag;
        bool status;
        int damage;
        std::vector<std::string> hits;
    } cases[] = {
        {"Player", true, 7, {"physical 7 0"}},
        {"Enemy", true, 50, {}},
        {"Ally", true, 50, {}},
        {"Untagged", true, 50, {}},  // the player while it is hidden
        {"Player", false, 50, {}},
    };
    for (const auto& c : cases) {
        Thorns t(c.tag, c.status);
        t.area->damage = c.damage;
        t.walkTo(10.0f);
        t.walkTo(0.0f);
        if (t.status) {
            EXPECT_EQ(t.status->hits, c.hits) << c.tag;
        }
        EXPECT_TRUE(t.animal.activeInHierarchy());
    }
}

// The player's animal brings two colliders into the patch: its body and the sphere that
// finds carcasses. One step in is one hit, and it is armed again only once both are out;
// a sphere switched off inside leaves no exit behind and counts as out.
TEST(DamageArea, AnAnimalWithTwoCollidersIsHurtOncePerEntry) {
    Thorns t("Player", true);
    auto& sphere = t.animal.addComponent<SphereCollider>();
    sphere.radius = 1.1f;
    sphere.isTrigger = true;
    t.engine.step(kFrame);
    t.walkTo(10.0f);
    EXPECT_EQ(t.status->hits, std::vector<std::string>{"physical 50 0"});
    t.walkTo(7.4f);  // the body is out, the wider sphere still in
    t.walkTo(10.0f);
    EXPECT_EQ(t.status->hits.size(), 1u);
    t.walkTo(20.0f);
    t.walkTo(10.0f);
    EXPECT_EQ(t.status->hits.size(), 2u);

    sphere.setEnabled(false);
    t.walkTo(20.0f);
    t.walkTo(10.0f);
    EXPECT_EQ(t.status->hits.size(), 3u);
}
