/*
 * Decides at scene start whether to make a player or to place the one that already carries the
 * player tag. Both paths end up writing the player's world position to the save. Only a player
 * made here has the follow camera aimed at it and the pointer locked and hidden. The static load
 * flag is read and cleared on the path for an existing player, where it holds back the move to a
 * named spawn point.
 */
#include "player/SpawnPlayerC.h"

#include "combat/AttackTriggerC.h"
#include "combat/StatusC.h"
#include "game/GameTags.h"
#include "game/ProgressKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/kit/FollowCamera.h"
#include "platform/store/Prefs.h"

namespace apex::player {

namespace {

constexpr const char* kMainCameraTag = "MainCamera";

// Climbs the parent links to the topmost object; an object without a parent is its own root.
GameObject& rootOf(GameObject& object) {
    GameObject* top = &object;
    while (top->parent()) top = top->parent();
    return *top;
}

}  // namespace

bool SpawnPlayerC::onLoadGame = false;

void SpawnPlayerC::describe(FieldList& fields) {
    fields.add("player", player);
    fields.add("mainCam", mainCam);
}

void SpawnPlayerC::start() {
    if (GameObject* existing = findWithTag(game::tags::Player)) placeExisting(*existing);
    else makePlayer();
}

void SpawnPlayerC::makePlayer() {
    if (!player) {
        logDebug("SpawnPlayerC " + gameObject().path() + ": the scene has no player and no player template is set.");
        return;
    }
    const Transform& here = gameObject().transform();
    GameObject* made = templates_.copy(*player, here.position(), here.rotation(), gameObject());
    if (!made) {
        logDebug("SpawnPlayerC " + gameObject().path() + ": the player template " + player->path() + " could not be copied.");
        return;
    }
    mainCam = findWithTag(kMainCameraTag);
    if (mainCam)
        if (auto* follow = mainCam->getComponent<FollowCamera>()) follow->target = made;
    rememberPosition(*made);
    Input::setPointerLocked(true);
    Input::setPointerVisible(false);
}

void SpawnPlayerC::placeExisting(GameObject& existing) {
    const auto* status = existing.getComponent<combat::StatusC>();
    // With no name set, no such point in the scene, or a save being loaded, the player stays where
    // it is.
    if (status && !status->spawnPointName.empty() && !onLoadGame) {
        if (const GameObject* point = Engine::current().find(status->spawnPointName)) {
            // The topmost object is moved, so everything under it comes along and a tagged child
            // keeps its offset.
            Transform& root = rootOf(existing).transform();
            root.setPosition(point->transform().position());
            root.setRotation(point->transform().rotation());
        }
    }
    // Runs after the move, so the save holds where the player ends up.
    rememberPosition(existing);
    onLoadGame = false;

    // The player brings its own camera; any other main camera of the scene would fight it.
    const auto* attack = existing.getComponentInChildren<combat::AttackTriggerC>(true);
    if (!attack || !attack->Maincam) return;
    const GameObject* own = attack->Maincam.get();
    for (GameObject* camera : findAllWithTag(kMainCameraTag))
        if (camera != own) destroy(*camera);
}

void SpawnPlayerC::rememberPosition(const GameObject& who) {
    const glm::vec3 p = who.transform().position();
    Prefs::setFloat(keys::PlayerX.name, p.x);
    Prefs::setFloat(keys::PlayerY.name, p.y);
    Prefs::setFloat(keys::PlayerZ.name, p.z);
}

}  // namespace apex::player
