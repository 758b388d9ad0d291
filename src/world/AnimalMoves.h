#pragma once
// Small moves both animal AIs make: turning to face something on the ground, spawning an
// attack object on behalf of the animal, and a voice line.

#include <string>

#include <glm/glm.hpp>

#include "platform/kit/Damageable.h"

namespace apex {
class GameObject;
class Transform;
}  // namespace apex

namespace apex::world {

// The kit asks an animal to cast through `castSkill(...)`; the enemy AI's own `castSkill` is
// the flag of a running skill, so the call arrives under another name.
class SkillRelay : public SkillCaster {
public:
    void castSkill(GameObject& skillTemplate, const float castTime, const float delay, const std::string& animation,
                   const float minDistance, const float maxDistance) final {
        onSkillAsked(skillTemplate, castTime, delay, animation, minDistance, maxDistance);
    }

protected:
    virtual void onSkillAsked(GameObject& skillTemplate, float castTime, float delay, const std::string& animation,
                              float minDistance, float maxDistance) = 0;
};

// Turns about the vertical only, so an animal facing a target up a slope stays upright.
void faceOnGround(Transform& self, const glm::vec3& target);

// Builds the template at the point, shows it and hands it the attacker's values: on its own
// attack component, or, when it has none, on every one among its children. Returns the copy.
GameObject* spawnAttackObject(const GameObject& attackTemplate, const Transform& at, int atk, int matk,
                              const char* shooterTag, GameObject& shooter);

// Plays one of the game's sounds once on the animal's sound source; unknown names are logged.
void playVoice(const GameObject& animal, const std::string& clip);

}  // namespace apex::world
