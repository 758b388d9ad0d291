/*
 * Switches on inactive listed objects from a repeating call. awake() registers both methods under
 * the names start() chooses from, so the names in the two places must match. The two methods share
 * i but read it differently: Spawn() uses it as the next list position, RandomSpawn() as the
 * number of wakes that succeeded.
 */
#include "world/ActiveEnemyAfterTime.h"

#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace apex::world {

void ActiveEnemyAfterTime::describe(FieldList& fields) {
    fields.add("Activetime", Activetime);
    fields.add("RandomEnemy", RandomEnemy);
    fields.add("Enemy", Enemy);
    fields.add("i", i);
}

void ActiveEnemyAfterTime::awake() {
    onMessage("Spawn", [this] { Spawn(); });
    onMessage("RandomSpawn", [this] { RandomSpawn(); });
}

void ActiveEnemyAfterTime::start() {
    if (Activetime <= 0.0f)
        logDebug("ActiveEnemyAfterTime on " + gameObject().path() + " has no Activetime; it wakes one enemy a frame.");
    const Name method = RandomEnemy ? Name("RandomSpawn") : Name("Spawn");
    repeat(method, Activetime, Activetime);
}

// One entry per call: a missing or already awake entry uses its call up.
void ActiveEnemyAfterTime::Spawn() {
    if (i < 0 || i >= static_cast<int>(Enemy.size())) return;
    if (GameObject* enemy = Enemy[static_cast<std::size_t>(i)].get(); enemy && !enemy->activeSelf())
        enemy->setActive(true);
    i += 1;
}

void ActiveEnemyAfterTime::RandomSpawn() {
    if (i >= kRandomWakes || Enemy.empty()) return;
    GameObject* enemy = Enemy[static_cast<std::size_t>(Random::range(0, static_cast<int>(Enemy.size())))].get();
    // Draws can repeat, so with two listed enemies i stops at 2 once both are awake, and later
    // picks change nothing while they stay so.
    if (!enemy || enemy->activeSelf()) return;
    enemy->setActive(true);
    i += 1;
}

}  // namespace apex::world
