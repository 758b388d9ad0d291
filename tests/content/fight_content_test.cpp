// The hostile animals as their prefabs build them: real enemies that see, chase and bite,
// with a health bar over them and the special attack's marks; the prey that stay prey; and
// the health bar's rules.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "combat/StatusC.h"
#include "content/ContentTypes.h"
#include "content/GameLayerTable.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/LayerNames.h"
#include "platform/core/core.h"
#include "platform/kit/kit.h"
#include "platform/physics/physics.h"
#include "platform/scenefile/PrefabLibrary.h"
#include "platform/ui/ui.h"
#include "world/AIsetC.h"
#include "world/HealthBar1.h"
#include "world/MyPatrollingAIScript.h"
#include "world/PatrollingAiC.h"

namespace apex::content {
namespace {

class FightContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerComponentTypes();
        applyGameLayers(PhysicsWorld::get());
        Log::clear();
        GameObject& ground = GameObject::create("Terrain");
        const auto data = TerrainData::fromFunction(129, 129, 1.0f, glm::vec3(-64, 0, -64), [](float, float) { return 0.0f; });
        ground.addComponent<TerrainCollider>().data = data;
        ground.addComponent<Terrain>().data = data;
    }

    GameObject& spawn(const std::string& prefab, const glm::vec3& at) {
        const PrefabRef ref = PrefabLibrary::game().get(prefab);
        EXPECT_NE(ref, nullptr) << PrefabLibrary::game().lastError();
        GameObject* o = engine.instantiate(ref, at, glm::quat(1, 0, 0, 0));
        EXPECT_NE(o, nullptr);
        return *o;
    }

    // What the enemies hunt: a body tagged "Player" with a status to hurt.
    combat::StatusC& quarry(const glm::vec3& at) {
        GameObject& o = GameObject::create("Quarry");
        o.setTag(Tag("Player"));
        o.setLayer(LayerNames::find("player"));
        o.transform().setPosition(at);
        auto& body = o.addComponent<CharacterController>();
        body.radius = 0.45f;
        body.height = 1.3f;
        body.center = {0, 0.65f, 0};
        auto& status = o.addComponent<combat::StatusC>();
        status.maxHealth = status.health = 100;
        return status;
    }

    Engine engine;
};

constexpr const char* kHostile[] = {"WildWolf", "Bear", "Tiger", "Cheetah", "Crocodile"};

TEST_F(FightContentTest, EveryHostileAnimalIsARealEnemyWithABarAndTheSpecialAttacksMarks) {
    for (const char* name : kHostile) {
        SCOPED_TRACE(name);
        GameObject& animal = spawn(name, {0, 0, 0});
        engine.runFrames(2);
        EXPECT_TRUE(animal.compareTag("Enemy"));
        const auto* ai = animal.getComponent<world::AIsetC>();
        ASSERT_NE(ai, nullptr);
        EXPECT_TRUE(ai->Agressive);
        EXPECT_TRUE(ai->useMecanim);
        // Every strike clip is a state its animator plays.
        const Animator* states = animal.getComponent<Animator>();
        ASSERT_NE(states, nullptr);
        ASSERT_NE(states->controller(), nullptr);
        ASSERT_FALSE(ai->attackAnimation.empty());
        for (const std::string& clip : ai->attackAnimation) EXPECT_GE(states->controller()->layers[0].stateIndex(clip), 0) << clip;
        EXPECT_GE(states->controller()->layers[0].stateIndex(ai->hurtAnimation), 0);
        // Its bite, a hidden template, lands on the slimmest body it fights (a clan wolf, 0.35
        // across the middle) standing at striking distance.
        const GameObject* bite = ai->bulletPrefab.get();
        ASSERT_NE(bite, nullptr);
        EXPECT_FALSE(bite->activeSelf());
        EXPECT_NE(bite->getComponent<AttackStatus>(), nullptr);
        const auto* reach = bite->getComponent<SphereCollider>();
        ASSERT_NE(reach, nullptr);
        EXPECT_TRUE(reach->isTrigger);
        const GameObject* point = ai->attackPoint.get();
        ASSERT_NE(point, nullptr);
        ASSERT_NE(point, &animal);
        const float jaws = -point->transform().localPosition.z;
        EXPECT_GT(jaws, 0.0f) << "in front of the animal";
        EXPECT_GE(jaws + reach->radius + 0.35f, ai->approachDistance) << "a bite from striking distance reaches";
        EXPECT_GE(ai->approachDistance, 1.5f) << "it stops short of walking into its quarry";
        // The bar waits hidden until it fights; the marks wait hidden until picking.
        const Canvas* bar = ai->HealthCanvas.get();
        ASSERT_NE(bar, nullptr);
        EXPECT_FALSE(bar->enabled());
        EXPECT_NE(bar->gameObject().getComponent<WorldCanvas>(), nullptr);
        const auto* health = animal.getComponent<world::HealthBar1>();
        ASSERT_NE(health, nullptr);
        ASSERT_NE(health->_healthSlider.get(), nullptr);
        EXPECT_EQ(&health->_healthSlider->gameObject().parent()->transform(), &bar->gameObject().transform());
        const auto* patrol = animal.getComponent<world::PatrollingAiC>();
        ASSERT_NE(patrol, nullptr);
        ASSERT_NE(patrol->Target.get(), nullptr);
        ASSERT_NE(patrol->SelectedParticles.get(), nullptr);
        EXPECT_FALSE(patrol->Target->activeSelf());
        EXPECT_FALSE(patrol->SelectedParticles->activeSelf());
        EXPECT_EQ(animal.getComponent<world::MyPatrollingAIScript>(), nullptr) << "it patrols as an enemy";
        engine.destroy(animal);
        engine.runFrames(1);
    }
}

TEST_F(FightContentTest, PreyStayPrey) {
    for (const char* name : {"Fox", "Deer", "Moose", "Boar", "JungleHare"}) {
        SCOPED_TRACE(name);
        GameObject& animal = spawn(name, {0, 0, 0});
        engine.runFrames(1);
        const auto* ai = animal.getComponent<world::AIsetC>();
        ASSERT_NE(ai, nullptr);
        EXPECT_FALSE(ai->Agressive);
        engine.destroy(animal);
        engine.runFrames(1);
    }
}

// A wolf sees the quarry within its range, runs it down, stops at striking distance, bites
// with its own clips and shows its bar; a bite struck back shows on the bar.
TEST_F(FightContentTest, AWolfRunsDownItsQuarryAndBitesIt) {
    combat::StatusC& target = quarry({0, 0, -10});
    GameObject& wolf = spawn("WildWolf", {0, 0, 0});
    engine.runFrames(2);
    auto* ai = wolf.getComponent<world::AIsetC>();
    ASSERT_NE(ai, nullptr);
    const Animator* states = wolf.getComponent<Animator>();
    bool bit = false;
    for (int frame = 0; frame < 60 * 8 && target.health == target.maxHealth; ++frame) {
        engine.runFrames(1);
        const std::string& now = states->currentStateName();
        bit = bit || now.rfind("Attack", 0) == 0;
    }
    EXPECT_LT(target.health, target.maxHealth) << "bitten; the wolf at " << wolf.transform().position().z << " in state " << static_cast<int>(ai->followState) << " " << states->currentStateName();
    EXPECT_TRUE(bit) << "with an attack clip";
    EXPECT_LE(glm::distance(wolf.transform().position(), target.transform().position()), ai->approachDistance + 0.3f);
    EXPECT_TRUE(ai->HealthCanvas->enabled()) << "its bar shows while it fights";
    auto* status = wolf.getComponent<combat::StatusC>();
    status->OnDamage(40, 0);
    const auto* bar = wolf.getComponent<world::HealthBar1>()->_healthSlider.get();
    engine.runFrames(120);
    EXPECT_LT(bar->fillAmount(), 0.8f) << "the bar eases down toward the health left";
    EXPECT_GT(bar->fillAmount(), static_cast<float>(status->health) / status->maxHealth - 0.05f);
}

// The bar eases 5 % of the gap a frame (a 0.02 s physics step) toward the health over the
// maximum read at start; at full health it stays put; a maximum of 0 or less reads as an
// empty bar rather than a division by zero.
TEST_F(FightContentTest, HealthBar1FollowsTheHealthOverTheMaximumReadAtStart) {
    struct Case {
        const char* what;
        int maxAtStart, maxLater, health;
        float fillBefore, fillAfter;
    } cases[] = {
        {"full health leaves the bar as it was", 100, 100, 100, 0.6f, 0.6f},
        {"half health: 5 % of the way from full", 100, 100, 50, 1.0f, 0.975f},
        {"the maximum is the one read at start", 100, 200, 100, 0.5f, 0.525f},
        {"a maximum of 0 at start heads for empty", 0, 50, 20, 0.5f, 0.475f},
        {"a negative maximum heads for empty", -10, 50, 20, 0.5f, 0.475f},
    };
    ASSERT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& o = GameObject::create("Boar");
        auto& status = o.addComponent<combat::StatusC>();
        status.maxHealth = c.maxAtStart;
        status.health = std::max(c.maxAtStart, 0);
        GameObject& fill = GameObject::create("_healthSlider");
        fill.setParent(&o);
        auto& image = fill.addComponent<Image>();
        GameObject& label = GameObject::create("NameText");
        label.setParent(&o);
        auto& name = label.addComponent<Text>();
        auto& bar = o.addComponent<world::HealthBar1>();
        bar._healthSlider = &image;
        bar.NameText = &name;
        engine.runFrames(1);
        EXPECT_EQ(name.text, "Boar");
        status.maxHealth = c.maxLater;
        status.health = c.health;
        image.setFillAmount(c.fillBefore);
        engine.runFrames(1);
        EXPECT_NEAR(image.fillAmount(), c.fillAfter, 1e-5f);
        EXPECT_TRUE(std::isfinite(image.fillAmount()));
        engine.destroy(o);
        engine.runFrames(1);
    }
}

}  // namespace
}  // namespace apex::content
