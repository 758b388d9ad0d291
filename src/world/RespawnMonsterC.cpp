/*
 * Does all its work in one routine started by start(): pick a point, wait, copy the enemy, then
 * schedule its own removal. The point is held by handle across the wait and looked up again
 * afterwards, because it may be destroyed in the meantime.
 */
#include "world/RespawnMonsterC.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace apex::world {

void RespawnMonsterC::describe(FieldList& fields) {
    fields.add("enemy", enemy);
    fields.add("pointName", pointName);
    fields.add("delay", delay);
    fields.add("randomPoint", randomPoint);
}

void RespawnMonsterC::start() { startRoutine(respawn()); }

Routine RespawnMonsterC::respawn() {
    const std::vector<GameObject*> points = findAllWithTag(Tag(pointName));
    if (points.empty()) {
        logDebug("RespawnMonsterC on " + gameObject().path() + ": no object is tagged \"" + pointName +
                 "\"; no monster comes back.");
        destroy(gameObject(), delay + 1.0f);
        co_return;
    }
    // The upper bound is exclusive, so three points give index 0, 1 or 2; the empty case has to be
    // ruled out first.
    const Handle<GameObject> point(*points[static_cast<std::size_t>(Random::range(0, static_cast<int>(points.size())))]);
    co_await wait(kWait);
    const GameObject* where = point.get();
    const GameObject* monster = enemy.get();
    if (!where || !monster) {
        logDebug("RespawnMonsterC on " + gameObject().path() + ": " +
                 (where ? std::string("it has no enemy") : "its spawn point is gone") + "; no monster comes back.");
    } else {
        // Both offsets run from zero upwards, so with 10 the copy lands up to 10 units along +x
        // and +z of the point.
        const glm::vec3 offset(Random::range(0.0f, randomPoint), 0.0f, Random::range(0.0f, randomPoint));
        if (GameObject* copy =
                templates_.copy(*monster, where->transform().position() + offset, where->transform().rotation(), gameObject()))
            copy->setName(monster->name());
    }
    destroy(gameObject(), delay);
}

}  // namespace apex::world
