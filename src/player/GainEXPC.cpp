/*
 * Finds the tagged player at start and passes expGain to its StatusC. There is no second try:
 * without a player or a StatusC, nothing is given.
 */
#include "player/GainEXPC.h"

#include "combat/StatusC.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "game/GameTags.h"

namespace apex::player {

void GainEXPC::describe(FieldList& fields) {
    fields.add("expGain", expGain);
    fields.add("player", player);
}

void GainEXPC::start() {
    player = findWithTag(game::tags::Player);
    if (!player) return;
    if (auto* status = player->getComponent<combat::StatusC>()) status->gainEXP(expGain);
}

}  // namespace apex::player
