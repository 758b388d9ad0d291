/*
 * Sends the player who walks into a trigger to another scene. The trigger handler filters by tag
 * and by the global freeze flag, then ChangeMap does the work in a fixed order: find the scene,
 * leave the spawn point name on the player's status, dismiss the mounts, load.
 */
#include "world/TeleporterC.h"

#include "combat/StatusC.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "game/GameTags.h"
#include "world/GlobalConditionC.h"

namespace apex::world {

void TeleporterC::describe(FieldList& fields) {
    fields.add("teleportToMap", teleportToMap);
    fields.add("spawnPointName", spawnPointName);
    fields.add("allowMountEnter", allowMountEnter);
}

void TeleporterC::onTriggerEnter(Collider& other) {
    GameObject& entering = other.gameObject();
    if (!entering.compareTag(game::tags::Player)) return;
    // The freeze flag counts only for a gate with allowMountEnter off; other gates let a frozen
    // player through.
    if (!allowMountEnter && GlobalConditionC::freezePlayer) return;
    ChangeMap(entering);
}

bool TeleporterC::ChangeMap(GameObject& player) {
    Engine& engine = Engine::current();
    // Tested before anything changes, so an unknown scene leaves status and mounts untouched.
    if (!engine.sceneIndex(teleportToMap)) {
        logDebug("Teleporter " + gameObject().path() + " leads to \"" + teleportToMap +
                 "\", which is not a scene of the game; the player stays here.");
        return false;
    }
    if (auto* status = player.getComponent<combat::StatusC>())
        status->spawnPointName = spawnPointName;
    else
        logDebug("Teleporter " + gameObject().path() + ": " + player.path() +
                 " has no status to carry the spawn point; the next scene places it at its default.");
    for (GameObject* mount : findAllWithTag(Tag("Mount"))) mount->send(Name("DestroySelf"));
    engine.loadScene(teleportToMap);
    return true;
}

}  // namespace apex::world
