/*
 * Plays a prop's knock when something with a CharacterController enters the trigger, choosing the
 * sound by the prop's name.
 */
#include "content/CityPropSound.h"

#include "platform/physics/CharacterController.h"
#include "world/SoundManager.h"

namespace apex::content {

std::string CityPropSound::propName() const {
    if (const GameObject* named = prop.get()) return named->name();
    if (const GameObject* parent = gameObject().parent()) return parent->name();
    return gameObject().name();
}

void CityPropSound::onTriggerEnter(Collider& other) {
    // Only an animal's body knocks; triggers, bites and carcasses pass in silence.
    if (!other.gameObject().getComponent<CharacterController>()) return;
    const double now = Time::time();
    // With quiet at 0.8, a knock at 10.0 mutes one at 10.5, which leaves lastKnock_ alone, so one
    // at 10.9 sounds.
    if (now - lastKnock_ < quiet) return;
    lastKnock_ = now;
    if (world::SoundManager* sounds = world::SoundManager::ins.get()) sounds->PlaySound(propName());
}

}  // namespace apex::content
