#pragma once
// The wave spawner: keeps a population of hostile animals alive around its position. A
// pass spawns copies of the enemy templates on a ring around it, one every `spawnDelay`
// seconds, until `maxEnemies` copies were made or the tagged population reaches
// `maxEnemies + ExtraEnemies`. Copies ("_Pooled") that wander out of its sphere are removed
// and replaced. In free roam every enemy death asks it to top the population up, so the
// snow world never runs out of enemies.
//
// The templates come from the quest controller when none are given: the quest's `Enemies`,
// or in free roam the list of the enemy activator on its `FreeMode` object. A template
// built from a prefab is copied from that prefab, never from its state in the world (a
// woken template may be fighting or dying).

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Name.h"
#include "world/TemplateCopier.h"

namespace apex {
class SphereCollider;
}

namespace apex::world {

class SpawnSystem : public Component {
public:
    static Handle<SpawnSystem> ins;

    std::vector<Handle<GameObject>> enemyPrefab;  // the templates
    float spawnHeightOffset = 0.0f;
    float spawnRadiusMin = 20.0f;
    float spawnRadiusMax = 30.0f;
    float spawnDelay = 0.5f;
    bool useTerrain = true;
    std::vector<float> enemyHeight;  // capsule height of each template, same order
    int curWave = 1;
    bool isSpawning = false;
    int maxEnemies = 10;  // spawns per pass, and the base of the population cap
    int ExtraEnemies = 0;
    std::vector<Handle<GameObject>> curEnemies;  // the last census
    glm::vec3 spawnPoint{0.0f};
    std::string SpawnerTag;
    int length = 0;  // filled entries of enemyHeight
    Handle<SphereCollider> destroyer;

    static constexpr const char* kPooledSuffix = "_Pooled";
    static constexpr int kLargestAngle = 358;  // degrees; 359 never comes up

    void describe(FieldList& fields) override;
    void start() override;
    void onDisable() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void CheckEnemiesLeft();
    void IncreaseWave();
    void UpdateValues();
    glm::vec3 FindSpawnPoint(float spawnRadius, int angleInDegrees, int x);

    // The census: every living object tagged SpawnerTag. One whose death has begun or that
    // is marked for removal is not counted.
    int takeCensus();
    int populationCap() const { return maxEnemies + ExtraEnemies; }

private:
    Routine spawnPass();
    void takeTemplatesFromQuestController();
    void measureTemplates();
    // A copy of template x at `point`, shown, named "<template>_Pooled"; null when the
    // template is gone and was not built from a prefab.
    GameObject* spawnCopy(int x, const glm::vec3& point);
    void filter(Collider& other);

    Tag spawnerTag();

    std::vector<TemplateRecipe> recipes_;  // of each template, same order, kept from the start
    std::vector<int> livingTemplates_;     // reused by every spawn
    std::string taggedAs_;              // SpawnerTag as last interned
    Tag tag_;
    TemplateCopier templates_;
    bool warnedNoTerrain_ = false;
};

}  // namespace apex::world
