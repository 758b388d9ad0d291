#pragma once
// A small world for the spawners: a real engine, a sloping terrain named "Terrain", a quest
// controller, and enemy templates built from prefabs the way a scene file builds them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/StatusC.h"
#include "missions/QuestManager.h"
#include "platform/core/core.h"
#include "platform/physics/physics.h"
#include "world/ActiveEnemyAfterTime.h"
#include "world/SpawnSystem.h"

namespace apex::test {

class SpawnWorld : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        Log::clear();
        Random::seed(11);
        engine.reset();  // a table test builds one world per case
        engine = std::make_unique<Engine>();
        engine->registerScene("Snow", [](Scene&) {});
        engine->loadSceneNow("Snow");
        GameObject& ground = GameObject::create("Terrain");
        const auto data = TerrainData::fromFunction(129, 129, 1.0f, glm::vec3(0.0f), groundHeight);
        ground.addComponent<TerrainCollider>().data = data;
        ground.addComponent<Terrain>().data = data;
    }
    void TearDown() override { engine.reset(); }

    // The snow rises towards +x, so a wrong height shows wherever the spawn lands.
    static float groundHeight(const float x, const float z) { return 3.0f + 0.1f * x + 0.05f * z; }

    // An enemy prefab: tagged "Enemy", a capsule of `capsule` m, 100 health.
    static PrefabRef enemyPrefab(const std::string& name, const float capsule = 2.0f) {
        return Prefab::make(name, [capsule](GameObject& root) {
            root.setTag("Enemy");
            root.addComponent<CharacterController>().height = capsule;
            auto& status = root.addComponent<combat::StatusC>();
            status.maxHealth = 100;
            status.health = 100;
        });
    }
    // A hidden template placed in the world from a prefab.
    GameObject& hiddenTemplate(const std::string& name, const float capsule = 2.0f) {
        GameObject* o = engine->instantiate(enemyPrefab(name, capsule), glm::vec3(0.0f, -50.0f, 0.0f), glm::quat(1, 0, 0, 0));
        o->setActive(false);
        return *o;
    }

    missions::QuestManager& questController(const bool freeRoam, const int killsAsked = 0) {
        GameObject& o = GameObject::create("QuestManager");
        auto& quest = o.addComponent<missions::QuestManager>();
        quest.isFreeModeActive = freeRoam;
        quest.Quest.resize(2);
        quest.Quest[0].EnemyKillInLevel = killsAsked;
        missions::QuestManager::ins = quest;
        return quest;
    }
    // Free roam's content object with its enemy activator; the activator wakes nobody
    // during a test unless asked.
    world::ActiveEnemyAfterTime& freeMode(missions::QuestManager& quest, const std::vector<GameObject*>& enemies) {
        GameObject& o = GameObject::create("FreeMode");
        auto& activator = o.addComponent<world::ActiveEnemyAfterTime>();
        activator.Activetime = 1000.0f;
        for (GameObject* e : enemies) activator.Enemy.emplace_back(e);
        quest.FreeMode = o;
        return activator;
    }
    world::SpawnSystem& spawner(const glm::vec3& at = {10.0f, 0.0f, 5.0f}, const float sphere = 60.0f) {
        GameObject& o = GameObject::create("SpawnSystem");
        o.transform().setPosition(at);
        auto& volume = o.addComponent<SphereCollider>();
        volume.isTrigger = true;
        volume.radius = sphere;
        auto& system = o.addComponent<world::SpawnSystem>();
        system.SpawnerTag = "Enemy";
        return system;
    }

    // The objects tagged "Enemy" whose name says they were spawned.
    std::vector<GameObject*> pooled() const {
        std::vector<GameObject*> out;
        for (GameObject* o : engine->findAllWithTag("Enemy"))
            if (o->name().ends_with(world::SpawnSystem::kPooledSuffix)) out.push_back(o);
        return out;
    }
    int living() const {
        int n = 0;
        for (GameObject* o : engine->findAllWithTag("Enemy")) {
            const auto* status = o->getComponent<combat::StatusC>();
            n += !o->destroyQueued() && !(status && status->dead);
        }
        return n;
    }
    static int logLinesWith(const std::string& text) {
        int n = 0;
        for (const std::string& l : Log::lines()) n += l.find(text) != std::string::npos;
        return n;
    }
    void seconds(const double s) { engine->runSeconds(s, kFrame); }

    std::unique_ptr<Engine> engine;
};

}  // namespace apex::test
