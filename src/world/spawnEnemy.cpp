/*
 * Makes enemies on a timer at randomly chosen spawn points. Awake registers the Spawn message,
 * start clears the shared stop flag and sets the repeat, and each Spawn call picks a point and a
 * template, has the copier build the enemy, and counts it towards the limit.
 */
#include "world/spawnEnemy.h"

#include "missions/QuestManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/CapsuleCollider.h"

namespace apex::world {

bool spawnEnemy::stopEnemy = false;

void spawnEnemy::describe(FieldList& fields) {
    fields.add("enemy", enemy);
    fields.add("spawnTime", spawnTime);
    fields.add("spawnPoints", spawnPoints);
    fields.add("SpawnLimit", SpawnLimit);
    fields.add("questManager", questManager);
    fields.add("count", count);
}

void spawnEnemy::awake() { onMessage("Spawn", [this] { Spawn(); }); }

void spawnEnemy::start() {
    questManager = missions::QuestManager::ins;
    stopEnemy = false;
    repeat("Spawn", spawnTime, spawnTime);
}

void spawnEnemy::Spawn() {
    if (enemy.empty() || spawnPoints.empty()) {
        // The repeat keeps calling, so the flag holds this message to one line per spawner.
        if (!warnedEmpty_) {
            warnedEmpty_ = true;
            logDebug("spawnEnemy on " + gameObject().path() + " has " + std::to_string(enemy.size()) + " templates and " +
                     std::to_string(spawnPoints.size()) + " spawn points; it spawns nothing.");
        }
        return;
    }
    // Both indices are drawn before the stop flag is read, so a stopped spawner still takes two
    // numbers from the random stream on each call.
    const std::size_t point = static_cast<std::size_t>(Random::range(0, static_cast<int>(spawnPoints.size())));
    const std::size_t kind = static_cast<std::size_t>(Random::range(0, static_cast<int>(enemy.size())));
    if (stopEnemy) return;
    const GameObject* where = spawnPoints[point].get();
    const GameObject* what = enemy[kind].get();
    if (!where || !what) {
        // When both are gone, the message names the spawn point.
        logDebug("spawnEnemy on " + gameObject().path() + ": " + (where ? "template " + std::to_string(kind)
                                                                        : "spawn point " + std::to_string(point)) +
                 " is gone; this spawn is skipped.");
        return;
    }
    GameObject* copy =
        templates_.copy(*what, where->transform().position(), where->transform().rotation(), gameObject(), &gameObject());
    if (!copy) return;
    count += 1;
    const missions::QuestManager* quests = questManager.get();
    const bool insectQuest =
        quests && (quests->currentQuest == kInsectQuests[0] || quests->currentQuest == kInsectQuests[1]);
    if (insectQuest && copy->compareTag("insect"))
        if (auto* capsule = copy->getComponentInChildren<CapsuleCollider>(true)) capsule->setEnabled(true);
    // Skipped and failed spawns return earlier and don't count. Counting from 0 with a limit of 3,
    // the third copy sets the flag; a limit of 0 is never met, because count is at least 1 here.
    if (count == SpawnLimit) stopEnemy = true;
}

}  // namespace apex::world
