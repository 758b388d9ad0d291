#pragma once
// What an attack carries: the hit volume of a bite, a claw swipe, a fire ball, a breath.
// Whoever spawns it hands it the attacker's values through setting(); it turns them into
// one damage amount, and hurts each fitting target it touches once: the shooter tag
// "Player" hurts only "Enemy", "Enemy" hurts "Player" and "Ally". It shows what the hit
// answered in a pop-up over the target, makes the target reel when it flinches, and
// heals its shooter by a share of the damage when it drains.
//
// Projectiles carry the same component: their own motion, life and removal come from
// the game's projectile components, which read `hitEffect`, `shooter`, `totalDamage` and
// `shooterTag` here.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace apex {

class GameObject;

enum class AttackType { Physical, Magic };

class AttackStatus final : public Component {
public:
    int minDamage = 5;
    int maxDamage = 10;   // base damage is drawn from [minDamage, maxDamage)
    int variance = 15;    // percent either way
    int element = 0;      // Normal 0, Fire 1, Ice 2, Earth 3, Lightning 4
    AttackType attackType = AttackType::Physical;
    bool flinch = false;
    int drain = 0;        // percent of the damage dealt that heals the shooter
    float lifetime = 0.0f;  // seconds until it removes itself; 0: its owner removes it
    Handle<GameObject> popup;      // pop-up template; a plain pop-up when empty
    float popupHeight = 1.8f;      // above the target's origin
    glm::vec4 popupColor{1.0f, 1.0f, 1.0f, 1.0f};
    Handle<GameObject> hitEffect;  // template shown where a hit lands
    bool effectOnHit = false;      // false: the projectile's own component shows the effect

    // Set by setting() (or copied from a parent projectile).
    std::string shooterTag = "Player";
    Handle<GameObject> shooter;
    int totalDamage = 0;

    void describe(FieldList& fields) override;
    void start() override;
    void onTriggerEnter(Collider& other) override;

    // The attacker's physical and magic attack, its tag and itself.
    void setting(int physicalAttack, int magicAttack, const std::string& tag, GameObject* owner);
    // Hurts the target if the shooter's tag allows it and it was not hit before; returns
    // what the hit answered, or an empty text when nothing was done.
    std::string hitTarget(GameObject& target);
    bool hasHit(const GameObject& target) const;

private:
    std::vector<ObjectId> struck_;
};

}  // namespace apex
