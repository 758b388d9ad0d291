/*
 * Each late update copies the position, but not the rotation, of the object found by tag.
 */
#include "content/RideWithPlayer.h"

#include "game/GameTags.h"

namespace apex::content {

void RideWithPlayer::lateUpdate() {
    static const Tag player(game::tags::Player);
    if (const GameObject* animal = findWithTag(player)) transform().setPosition(animal->transform().position());
}

}  // namespace apex::content
