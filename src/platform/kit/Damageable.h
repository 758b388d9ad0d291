#pragma once
// What the kit asks of a character it hurts, heals or afflicts. The game's status
// component implements it; the kit's attack objects, skills and ice ray find it on the
// object they touch and call it, and show the text a hit answers in a pop-up.

#include <string>

#include <glm/glm.hpp>

namespace apex {

class GameObject;

class Damageable {
public:
    virtual ~Damageable() = default;
    // Both answer "Evaded", "Invulnerable", "Guard" or the health taken as a decimal number.
    virtual std::string takePhysicalDamage(int amount, int element) = 0;
    virtual std::string takeMagicDamage(int amount, int element) = 0;
    virtual void heal(int health, int mana) = 0;
    // Poison 0, silence 1, stun 2, web 3, ice 4; `duration` is seconds or ticks by status.
    virtual void applyAbnormalStatus(int statusId, float duration) = 0;
    // Barrier 1, magic barrier 2, brave 3, faith 4.
    virtual void applyBuff(int buffId, float duration, int amount) = 0;
};

// A character that reels when a flinching hit lands (the player's attack controller, the
// animal AI). `direction` points from the attacker to the one hit.
class Flinchable {
public:
    virtual ~Flinchable() = default;
    virtual void flinch(const glm::vec3& direction) = 0;
};

// An animal that can be asked to cast a skill (the enemy AI); the kit's monster skill asks.
class SkillCaster {
public:
    virtual ~SkillCaster() = default;
    virtual void castSkill(GameObject& skillTemplate, float castTime, float delay, const std::string& animation,
                           float minDistance, float maxDistance) = 0;
};

// The first component on the object that implements the interface, or null.
Damageable* findDamageable(const GameObject& object);
// The character a collider belongs to: the nearest object up the tree from `part` (itself
// included) that can be hurt, or null.
GameObject* characterOf(GameObject& part);
SkillCaster* findSkillCaster(const GameObject& object);
// Tells every Flinchable on the object, then broadcasts the message "Flinch" down it.
void sendFlinch(GameObject& object, const glm::vec3& direction);

}  // namespace apex
