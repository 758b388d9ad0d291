/*
 * Sets its group down by the player on enabling, and leaves it where it is when no player is
 * found.
 */
#include "content/ComesToPlayer.h"

#include "game/GameTags.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"

namespace apex::content {

void ComesToPlayer::describe(FieldList& fields) { fields.add("offset", offset); }

void ComesToPlayer::onEnable() {
    const GameObject* player = findWithTag(game::tags::Player);
    if (!player) return;
    const glm::quat facing = player->transform().rotation();
    // Rotating the offset first keeps it in the player's frame, so the group stays on the same
    // side whichever way the player faces.
    transform().setPosition(player->transform().position() + facing * offset);
    transform().setRotation(facing);
}

}  // namespace apex::content
