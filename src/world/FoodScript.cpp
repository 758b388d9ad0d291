/*
 * Plays a greeting clip when the player enters the trigger, provided a stored number is zero.
 */
#include "world/FoodScript.h"

#include "game/GameTags.h"
#include "game/ProgressKeys.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/store/Prefs.h"

namespace apex::world {

void FoodScript::start() { Eat = gameObject().getComponent<Animation>(); }

void FoodScript::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(game::tags::Player)) return;
    if (Prefs::getInt(keys::currentQuestLower.name, keys::currentQuestLower.absent) != 0) return;
    // An object without a clip player leaves the handle empty, and the visit passes silently.
    if (Animation* clips = Eat.get()) clips->play(kGreeting);
}

}  // namespace apex::world
