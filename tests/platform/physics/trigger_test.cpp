#include <gtest/gtest.h>

#include "PhysicsScene.h"

using namespace apex;
using namespace apex::test;

namespace {

// A controller that walks through a sphere trigger at the origin along +X.
struct WalkScene {
    std::vector<std::string> journal;
    Engine engine;
    GameObject* zone = nullptr;
    GameObject* walker = nullptr;

    WalkScene() {
        zone = &makeSphere("Zone", {0, 1, 0}, 1.5f, true);
        logContacts(*zone, journal);
        walker = &makeController("Walker", {-4, 1, 0}).gameObject();
        walker->addComponent<Walker>().velocity = {4, 0, 0};
        logContacts(*walker, journal);
    }
};

struct WalkThrough : ::testing::Test, WalkScene {};

}  // namespace

TEST_F(WalkThrough, EnterThenStayEveryStepThenExitOnBothObjects) {
    engine.runSeconds(2.0);
    // Both sides hear every event, each with the other collider.
    for (const auto& [self, other] : {std::pair{"Zone", "Walker"}, std::pair{"Walker", "Zone"}}) {
        const std::string prefix = std::string(self) + ":";
        EXPECT_EQ(count(journal, prefix + "enter:" + other), 1) << self;
        EXPECT_EQ(count(journal, prefix + "exit:" + other), 1) << self;
        // Touching from x = -2 to x = 2 (radii 1.5 + 0.5) at 4 u/s: about 50 steps.
        EXPECT_NEAR(count(journal, prefix + "stay:" + other), 50, 3) << self;
    }
    const auto first = [&](const std::string& l) { return std::find(journal.begin(), journal.end(), l) - journal.begin(); };
    EXPECT_LT(first("Zone:enter:Walker"), first("Zone:stay:Walker"));
    EXPECT_LT(first("Zone:stay:Walker"), first("Zone:exit:Walker"));
}

TEST(Triggers, SwitchingEitherColliderOffInsideGivesNoExit) {
    const std::vector<std::pair<const char*, std::function<void(WalkScene&)>>> ways = {
        {"disable the trigger", [](WalkScene& t) { t.zone->getComponent<SphereCollider>()->setEnabled(false); }},
        {"deactivate the walker", [](WalkScene& t) { t.walker->setActive(false); }},
        {"destroy the trigger", [](WalkScene& t) { destroy(*t.zone); }},
        {"destroy the walker", [](WalkScene& t) { destroy(*t.walker); }},
    };
    for (const auto& [name, switchOff] : ways) {
        WalkScene t;  // each case in its own engine
        t.engine.runSeconds(1.0);  // the walker is in the middle of the zone
        ASSERT_EQ(count(t.journal, "Zone:enter:Walker"), 1) << name;
        switchOff(t);
        t.engine.runSeconds(2.0);
        EXPECT_EQ(count(t.journal, "Zone:exit:Walker"), 0) << name;
        EXPECT_EQ(count(t.journal, "Walker:exit:Zone"), 0) << name;
    }
}

TEST_F(WalkThrough, ReEnablingTheTriggerInsideEntersAgain) {
    engine.runSeconds(0.8);
    auto* sphere = zone->getComponent<SphereCollider>();
    sphere->setEnabled(false);
    engine.step(kFrame);
    sphere->setEnabled(true);
    engine.runSeconds(0.1);
    EXPECT_EQ(count(journal, "Zone:enter:Walker"), 2);
    EXPECT_EQ(count(journal, "Zone:exit:Walker"), 0);
}

TEST(Triggers, StaticCollidersAndTheTerrainNeverTriggerButAMovedColliderDoes) {
    Engine engine;
    std::vector<std::string> journal;
    makeTerrain();
    auto& zone = makeBox("Zone", {0, 0, 0}, {4, 4, 4}, true);  // half under the ground
    logContacts(zone, journal);
    auto& crate = makeBox("Crate", {0.5f, 1, 0}, {1, 1, 1});
    auto& marker = makeSphere("Marker", {0, 0, 0}, 0.5f, true);  // a static trigger inside the static one
    engine.runSeconds(0.5);
    EXPECT_TRUE(journal.empty()) << journal.front();
    // The crate is pushed by game code: now it is something that moves.
    crate.transform().setPosition({0.2f, 1, 0});
    engine.runSeconds(0.1);
    EXPECT_EQ(count(journal, "Zone:enter:Crate"), 1);
    EXPECT_EQ(count(journal, "Zone:enter:Marker"), 0);
    EXPECT_EQ(count(journal, "Zone:enter:Terrain"), 0);
    (void)marker;
}

TEST(Triggers, AShortLivedHitVolumeSpawnedOnATargetEntersAndVanishesWithoutExit) {
    Engine engine;
    std::vector<std::string> journal;
    makeTerrain();
    auto& target = makeController("Target", {0, 1, 0});
    logContacts(target.gameObject(), journal);
    engine.step(kFrame);
    struct Attack : Component {
        void start() override {
            auto& hit = GameObject::create("Hit");
            hit.transform().setPosition(transform().position() + glm::vec3(0, 1, 0.5f));
            auto& s = hit.addComponent<SphereCollider>();
            s.radius = 1.0f;
            s.isTrigger = true;
            destroy(hit, 0.2f);
        }
    };
    auto& attacker = GameObject::create("Attacker");
    attacker.addComponent<Attack>();
    engine.runSeconds(1.0);
    EXPECT_EQ(count(journal, "Target:enter:Hit"), 1);
    EXPECT_NEAR(count(journal, "Target:stay:Hit"), 9, 1);  // 0.2 s of 0.02 s steps, after the entering one
    EXPECT_EQ(count(journal, "Target:exit:Hit"), 0);
}

TEST(Triggers, AFallingRigidBodyPassesThroughAndBothSidesHearIt) {
    Engine engine;
    std::vector<std::string> journal;
    auto& zone = makeBox("Zone", {0, 5, 0}, {4, 1, 4}, true);
    logContacts(zone, journal);
    auto& stone = makeSphere("Stone", {0, 8, 0}, 0.25f);
    stone.addComponent<Rigidbody>();
    logContacts(stone, journal);
    engine.runSeconds(2.0);
    EXPECT_EQ(count(journal, "Zone:enter:Stone"), 1);
    EXPECT_EQ(count(journal, "Zone:exit:Stone"), 1);
    EXPECT_EQ(count(journal, "Stone:enter:Zone"), 1);
    EXPECT_EQ(count(journal, "Stone:exit:Zone"), 1);
    EXPECT_LT(stone.transform().position().y, 3.0f);  // fell through: triggers block nothing
}

namespace {

// Hears only the stays, as a spawner's bounds do.
class StayCount final : public Component {
public:
    int stays = 0;
    void onTriggerStay(Collider&) override { ++stays; }
};

}  // namespace

// Contacts go only to the handlers that exist, on whichever side they are, and a handler
// added in the middle of a contact hears the rest of it.
TEST(Triggers, EachHandlerHearsItsContactsWhateverTheOtherSideListensTo) {
    Engine engine;
    std::vector<std::string> journal;
    GameObject& zone = makeSphere("Zone", {0, 1, 0}, 1.5f, true);
    auto& stays = zone.addComponent<StayCount>();
    makeBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
    CharacterController& cc = makeController("Walker", {-4, 1.05f, 0});
    Walker& walk = cc.gameObject().addComponent<Walker>();
    walk.velocity = {4, 0, 0};
    walk.gravity = 9.8f;
    engine.runSeconds(1.0);  // in the middle, and nobody on the walker listens
    const int staysBefore = stays.stays;
    EXPECT_NEAR(staysBefore, 25, 3);
    ContactLog& late = logContacts(cc.gameObject(), journal);
    engine.runSeconds(2.0);
    EXPECT_NEAR(stays.stays - staysBefore, 25, 3);
    EXPECT_EQ(count(journal, "Walker:enter:Zone"), 0);
    EXPECT_NEAR(count(journal, "Walker:stay:Zone"), stays.stays - staysBefore, 1);
    EXPECT_EQ(count(journal, "Walker:exit:Zone"), 1);
    EXPECT_FALSE(late.controllerHits.empty()) << "a late listener hears its controller's hits";
}
