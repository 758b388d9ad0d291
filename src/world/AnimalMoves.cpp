/*
 * Stateless helpers for turning an animal, spawning its attacks and playing its voice. Each
 * returns early when it has nothing to work with: no ground direction, no copy, no audio source or
 * no known clip.
 */
#include "world/AnimalMoves.h"

#include <cmath>

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/kit/AttackStatus.h"

namespace apex::world {

void faceOnGround(Transform& self, const glm::vec3& target) {
    glm::vec3 to = target - self.position();
    to.y = 0.0f;
    // A target straight above or below, or less than 0.0001 units away on the ground, gives no
    // usable direction, so the present facing is kept.
    if (glm::dot(to, to) < 1e-8f) return;
    // Pitch and roll are carried over; the yaw alone is replaced. A target due +X gives -90.
    glm::vec3 euler = self.eulerAngles();
    // Forward is -Z: a yaw of 0 looks along -Z, 90 along -X.
    euler.y = glm::degrees(std::atan2(-to.x, -to.z));
    self.setEulerAngles(euler);
}

GameObject* spawnAttackObject(const GameObject& attackTemplate, const Transform& at, const int atk, const int matk,
                              const char* shooterTag, GameObject& shooter) {
    GameObject* hit = instantiate(attackTemplate, at.position(), at.rotation());
    if (!hit) return nullptr;
    hit->setActive(true);
    // A component on the copy itself wins: any on its children are then left as they were.
    if (AttackStatus* own = hit->getComponent<AttackStatus>()) {
        own->setting(atk, matk, shooterTag, &shooter);
        return hit;
    }
    for (AttackStatus* part : hit->getComponentsInChildren<AttackStatus>(true))
        part->setting(atk, matk, shooterTag, &shooter);
    return hit;
}

void playVoice(const GameObject& animal, const std::string& clip) {
    if (clip.empty()) return;
    AudioSource* source = animal.getComponent<AudioSource>();
    if (!source) return;
    const AudioClipRef voice = AudioLibrary::get(clip);
    if (!voice) {
        logDebug("The voice \"" + clip + "\" of " + animal.name() + " is not one of the game's sounds");
        return;
    }
    source->playOneShot(voice);
}

}  // namespace apex::world
