/*
 * Keeps a population of enemy copies around the spawner. start() gathers and measures the
 * templates, then launches spawnPass(), which makes at most one copy after each delay and ends
 * once a census reaches populationCap() or `maxEnemies` turns are over. A copy that leaves the
 * trigger volume is destroyed and CheckEnemiesLeft() may start a new pass, unless `isSpawning`
 * says one is running. `enemyPrefab`, `enemyHeight` and `recipes_` share their indices, so
 * measureTemplates() has to follow every change of the template list.
 */
#include "world/SpawnSystem.h"

#include <cmath>

#include "combat/StatusC.h"
#include "missions/QuestManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/Terrain.h"
#include "game/GameTags.h"
#include "world/ActiveEnemyAfterTime.h"

namespace apex::world {

Handle<SpawnSystem> SpawnSystem::ins;

void SpawnSystem::describe(FieldList& fields) {
    fields.add("enemyPrefab", enemyPrefab);
    fields.add("spawnHeightOffset", spawnHeightOffset);
    fields.add("spawnRadiusMin", spawnRadiusMin);
    fields.add("spawnRadiusMax", spawnRadiusMax);
    fields.add("spawnDelay", spawnDelay);
    fields.add("useTerrain", useTerrain);
    fields.add("enemyHeight", enemyHeight);
    fields.add("curWave", curWave);
    fields.add("isSpawning", isSpawning);
    fields.add("maxEnemies", maxEnemies);
    fields.add("ExtraEnemies", ExtraEnemies);
    fields.add("curEnemies", curEnemies);
    fields.add("spawnPoint", spawnPoint);
    fields.add("SpawnerTag", SpawnerTag);
    fields.add("length", length);
    fields.add("destroyer", destroyer);
}

void SpawnSystem::start() {
    ins = this;
    // Templates set by hand take precedence; the quest controller is asked only when the list is
    // empty, and before measuring, which needs the final list.
    if (enemyPrefab.empty()) takeTemplatesFromQuestController();
    measureTemplates();
    if (!destroyer) destroyer = gameObject().getComponent<SphereCollider>();
    if (SpawnerTag.empty())
        logDebug("SpawnSystem on " + gameObject().path() +
                 " has no SpawnerTag: its census finds no enemy, so every pass spawns its full count.");
    startRoutine(spawnPass());
}

// Hiding the spawner ends its pass with it; a pass left marked as running would refuse
// every top-up after the spawner is shown again.
void SpawnSystem::onDisable() { isSpawning = false; }

void SpawnSystem::takeTemplatesFromQuestController() {
    missions::QuestManager* quests = missions::QuestManager::ins.get();
    if (!quests) {
        logDebug("SpawnSystem on " + gameObject().path() +
                 ": no templates and no quest controller to take them from; its passes spawn nothing.");
        return;
    }
    if (quests->isFreeModeActive) {
        const GameObject* freeMode = quests->FreeMode.get();
        // The argument true is there to reach the activator while its object is still inactive.
        const ActiveEnemyAfterTime* activator =
            freeMode ? freeMode->getComponentInChildren<ActiveEnemyAfterTime>(true) : nullptr;
        if (activator) {
            enemyPrefab = activator->Enemy;
        } else {
            logDebug("SpawnSystem on " + gameObject().path() +
                     ": free roam's FreeMode object has no ActiveEnemyAfterTime to take templates from; "
                     "its passes spawn nothing.");
        }
        ExtraEnemies = 0;
        return;
    }
    if (const missions::QuestReqs* quest = quests->runningQuest()) {
        enemyPrefab = quests->Enemies;
        // A quest that asks for 5 kills gives 7 here. With no quest running, both the list and
        // this number stay as they were.
        ExtraEnemies = quest->EnemyKillInLevel + 2;
    }
}

void SpawnSystem::measureTemplates() {
    // Refilling both lists first gives an empty slot height 0 and a blank recipe, so the indices
    // still line up. `length` counts just the filled slots: three entries with one empty give 2.
    enemyHeight.assign(enemyPrefab.size(), 0.0f);
    recipes_.assign(enemyPrefab.size(), TemplateRecipe{});
    length = 0;
    for (std::size_t i = 0; i < enemyPrefab.size(); ++i) {
        const GameObject* enemy = enemyPrefab[i].get();
        if (!enemy) continue;
        recipes_[i] = TemplateCopier::recipeOf(*enemy);
        // The capsule the motor moves; a template without one stands with its pivot on the ground.
        if (const auto* capsule = enemy->getComponentInChildren<CharacterController>(true))
            enemyHeight[i] = capsule->height;
        ++length;
    }
}

// May be called during a pass: the pass rebuilds its choice of templates after each delay, so its
// next turn draws from the new list. `ExtraEnemies` is not touched.
void SpawnSystem::UpdateValues() {
    length = 0;
    if (missions::QuestManager* quests = missions::QuestManager::ins.get()) {
        enemyPrefab = quests->Enemies;
    } else {
        logDebug("SpawnSystem on " + gameObject().path() + ": no quest controller; the templates stay as they were.");
    }
    measureTemplates();
}

Tag SpawnSystem::spawnerTag() {
    // The tag is built again only when the text of `SpawnerTag` differs from the one it was made
    // from.
    if (tag_.empty() || taggedAs_ != SpawnerTag) {
        taggedAs_ = SpawnerTag;
        tag_ = Tag(SpawnerTag);
    }
    return tag_;
}

int SpawnSystem::takeCensus() {
    curEnemies.clear();
    Engine::current().forEachWithTag(spawnerTag(), [this](GameObject& enemy) {
        // An enemy waiting to be destroyed must not count, or the check made right after
        // onTriggerExit() removes one would still see a full population.
        if (enemy.destroyQueued()) return;
        // An enemy without a StatusC counts as living.
        if (const auto* status = enemy.getComponent<combat::StatusC>(); status && status->dead) return;
        curEnemies.emplace_back(enemy);
    });
    return static_cast<int>(curEnemies.size());
}

void SpawnSystem::CheckEnemiesLeft() {
    if (isSpawning) return;
    if (takeCensus() < populationCap()) startRoutine(spawnPass());
}

void SpawnSystem::IncreaseWave() {
    curWave += 1;
    startRoutine(spawnPass());
}

Routine SpawnSystem::spawnPass() {
    isSpawning = true;
    // The delay comes before each copy and the census after it, so a pass begun at full population
    // still adds one enemy before it stops.
    for (int i = 0; i < maxEnemies; ++i) {
        co_await wait(spawnDelay);
        // A template destroyed since the start (a hidden hunter woken in free roam and
        // killed) is still made from its prefab's recipe; one without a prefab is passed
        // over. The others keep their indices, so each still finds its own height.
        livingTemplates_.clear();
        for (std::size_t t = 0; t < enemyPrefab.size(); ++t)
            if (enemyPrefab[t] || (t < recipes_.size() && recipes_[t].prefab)) livingTemplates_.push_back(static_cast<int>(t));
        if (!livingTemplates_.empty()) {
            // The draw is over the usable templates, and the result is an index into the full
            // list: with 0 and 2 usable, drawing position 1 gives x = 2.
            const int x = livingTemplates_[static_cast<std::size_t>(
                Random::range(0, static_cast<int>(livingTemplates_.size())))];
            const float distance = Random::range(spawnRadiusMin, spawnRadiusMax);
            // The integer range leaves out its upper bound, so the + 1 makes `kLargestAngle`
            // itself possible.
            const int angle = Random::range(0, kLargestAngle + 1);
            spawnCopy(x, FindSpawnPoint(distance, angle, x));
        }
        if (takeCensus() >= populationCap()) break;
    }
    isSpawning = false;
}

glm::vec3 SpawnSystem::FindSpawnPoint(const float spawnRadius, const int angleInDegrees, const int x) {
    const float angle = static_cast<float>(angleInDegrees) * 3.1415927f / 180.0f;
    const glm::vec3 centre = transform().position();
    // Height starts from 0 and not from the spawner's own. At 90 degrees and radius 20 the point
    // lies 20 units along +z from the centre.
    glm::vec3 point(centre.x + std::cos(angle) * spawnRadius, 0.0f, centre.z + std::sin(angle) * spawnRadius);
    if (useTerrain) {
        if (const Terrain* terrain = Terrain::active()) {
            point.y = terrain->sampleHeight(point);
        } else if (!warnedNoTerrain_) {
            warnedNoTerrain_ = true;
            logDebug("SpawnSystem on " + gameObject().path() + ": the scene has no terrain; enemies spawn at height 0.");
        }
    }
    const float capsule =
        x >= 0 && x < static_cast<int>(enemyHeight.size()) ? enemyHeight[static_cast<std::size_t>(x)] : 0.0f;
    // Half the capsule lifts a pivot at its middle clear of the ground: ground 10, capsule 2 and
    // offset 0.5 give 11.5.
    point.y += capsule / 2.0f + spawnHeightOffset;
    spawnPoint = point;
    return point;
}

// The recipe is tried first because it works without the template object; otherwise the living
// template is copied. `x` must be a valid index of `enemyPrefab`, which spawnPass() ensures by
// drawing from the list itself.
GameObject* SpawnSystem::spawnCopy(const int x, const glm::vec3& point) {
    const auto at = static_cast<std::size_t>(x);
    const glm::quat upright(1.0f, 0.0f, 0.0f, 0.0f);
    GameObject* copy = nullptr;
    if (at < recipes_.size() && recipes_[at].prefab) copy = TemplateCopier::copy(recipes_[at], point, upright);
    else if (const GameObject* enemy = enemyPrefab[at].get()) copy = templates_.copy(*enemy, point, upright, gameObject());
    // The suffix marks the copy as the spawner's own, and onTriggerExit() looks for it before
    // destroying anything.
    if (copy) copy->setName(copy->name() + kPooledSuffix);
    return copy;
}

void SpawnSystem::filter(Collider& other) {
    if (!destroyer || other.gameObject().compareTag(game::tags::Enemy)) return;
    // Ignoring the pair spares the spawner further trigger calls for a collider that is not an
    // enemy.
    PhysicsWorld::get().ignoreCollision(*destroyer, other);
}

void SpawnSystem::onTriggerEnter(Collider& other) { filter(other); }
// Filtering on stay as well catches a collider whose object loses the enemy tag while inside.
void SpawnSystem::onTriggerStay(Collider& other) { filter(other); }

void SpawnSystem::onTriggerExit(Collider& other) {
    GameObject& leaving = other.gameObject();
    if (!leaving.compareTag(spawnerTag())) {
        if (destroyer) PhysicsWorld::get().ignoreCollision(*destroyer, other);
        return;
    }
    // Enemies placed in the scene by hand lack the suffix, so they may leave the volume and live
    // on.
    if (enemyPrefab.empty() || leaving.name().find(kPooledSuffix) == std::string::npos) return;
    destroy(leaving);
    CheckEnemiesLeft();
}

}  // namespace apex::world
