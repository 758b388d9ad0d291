/*
 * Gathers the player's parts into handles once, at start. The player object is found by its tag,
 * and its components are then searched for from there; the other handles keep what the described
 * fields gave them.
 */
#include "player/GameController.h"

#include "combat/AttackTriggerC.h"
#include "combat/PlayerMecanimAnimationC.h"
#include "game/GameTags.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "player/GamePlay.h"

namespace apex::player {

namespace {

constexpr const char* kMasterTag = "Master";

}  // namespace

void GameController::describe(FieldList& fields) {
    // The strings are the names under which the fields are described, so renaming a member need
    // not change its string.
    fields.add("Player", Player);
    fields.add("Master", Master);
    fields.add("gamePlay", gamePlay);
    fields.add("enemyHealth", enemyHealth);
    fields.add("playerAnim", playerAnim);
    fields.add("Attack", Attack);
    fields.add("AiFriend", AiFriend);
    fields.add("AllyHealthBar", AllyHealthBar);
    fields.add("Ally", Ally);
    fields.add("RunBtn", RunBtn);
    fields.add("WalkBtn", WalkBtn);
    fields.add("EnemyHealthBar", EnemyHealthBar);
    fields.add("EatBtn", EatBtn);
    fields.add("DrinkBtn", DrinkBtn);
    fields.add("PickBtn", PickBtn);
    fields.add("DropBtn", DropBtn);
    fields.add("EatBarPnl", EatBarPnl);
    fields.add("MateHealth", MateHealth);
    fields.add("EatBar", EatBar);
    fields.add("SpecialAtk", SpecialAtk);
    fields.add("SpecialAtk2", SpecialAtk2);
}

void GameController::start() {
    // Both tag lookups replace whatever the described fields held for these two handles.
    Player = findWithTag(game::tags::Player);
    Master = findWithTag(kMasterTag);
    const GameObject* player = Player.get();
    // Master does not depend on the player, so it is looked up before this exit. Without a player,
    // the three component handles below stay as they were.
    if (!player) return;
    gamePlay = player->getComponentInChildren<GamePlay>(true);
    playerAnim = player->getComponentInChildren<combat::PlayerMecanimAnimationC>(true);
    Attack = player->getComponentInChildren<combat::AttackTriggerC>(true);
}

}  // namespace apex::player
