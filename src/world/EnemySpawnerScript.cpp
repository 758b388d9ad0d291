/*
 * Runs one routine that drops copies of enemy templates around the player, a fixed number of
 * times. Each pass reads the player's position and the first entry's settings, picks a ground
 * point and a template index, waits, and then makes the copy. An empty entry list or a lost player
 * ends the routine, while a missing template costs only that drop.
 */
#include "world/EnemySpawnerScript.h"

#include "missions/QuestManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "game/GameTags.h"

namespace apex::world {

void EnemySpawnerScript::describe(FieldList& fields) {
    fields.add("Player", Player);
    fields.add("QM", QM);
    fields.addRecords("enemyToSpawn", enemyToSpawn, [](FieldList& f, EnemyData& d) {
        f.add("Enemies", d.Enemies);
        f.add("Radius", d.Radius);
        f.add("delay", d.delay);
    });
}

void EnemySpawnerScript::start() {
    if (!Player) Player = findWithTag(game::tags::Player);
    QM = missions::QuestManager::ins;
    startRoutine(spawnRoutine());
}

glm::vec3 EnemySpawnerScript::DetectGround(const glm::vec3& position) const {
    RaycastHit hit;
    // Triggers are ignored so that a zone's volume is not taken for ground.
    if (PhysicsWorld::get().raycastDown(position, hit, kGroundProbe, kAllLayers, QueryTriggers::Ignore)) return hit.point;
    return position;
}

Routine EnemySpawnerScript::spawnRoutine() {
    for (int drop = 0; drop < kDrops; ++drop) {
        if (enemyToSpawn.empty()) {
            logDebug("EnemySpawnerScript on " + gameObject().path() + " has no enemyToSpawn entry; it spawns nothing.");
            co_return;
        }
        const GameObject* player = Player.get();
        if (!player) {
            logDebug("EnemySpawnerScript on " + gameObject().path() +
                     ": there is no player to drop enemies around; it stops.");
            co_return;
        }
        const float radius = enemyToSpawn.front().Radius;
        const float x = Random::range(kNearest, radius);
        const float z = Random::range(kNearest, radius);
        // The ray starts above the player so that higher ground nearby is still below it: with the
        // player at (10, 5, 0) and offsets 60 and 70, it starts at (70, 25, 70).
        const glm::vec3 point = DetectGround(player->transform().position() + glm::vec3(x, kProbeHeight, z));
        const int kinds = static_cast<int>(enemyToSpawn.front().Enemies.size());
        const int index = Random::range(0, kinds - 1);

        // The point and index are chosen before this wait, so the enemy appears near where the
        // player stood then, not where the player is now.
        co_await wait(enemyToSpawn.empty() ? 0.0f : enemyToSpawn.front().delay);
        // The list may have changed during the wait, so the index is checked again before it is
        // used.
        if (enemyToSpawn.empty() || index >= static_cast<int>(enemyToSpawn.front().Enemies.size())) {
            logDebug("EnemySpawnerScript on " + gameObject().path() + " has no enemy template; drop " +
                     std::to_string(drop + 1) + " spawns nothing.");
            continue;
        }
        const GameObject* enemy = enemyToSpawn.front().Enemies[static_cast<std::size_t>(index)].get();
        if (!enemy) {
            logDebug("EnemySpawnerScript on " + gameObject().path() + ": template " + std::to_string(index) +
                     " is gone; drop " + std::to_string(drop + 1) + " spawns nothing.");
            continue;
        }
        templates_.copy(*enemy, point, enemy->transform().rotation(), gameObject());
    }
}

}  // namespace apex::world
