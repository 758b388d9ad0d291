/*
 * Heals one character as soon as the component starts, and again on each further call to cast(),
 * reaching its health through the Damageable interface.
 */
#include "platform/kit/HealSkill.h"

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/kit/AttackStatus.h"
#include "platform/kit/Damageable.h"
#include "platform/kit/PopupText.h"

namespace apex {

void HealSkill::describe(FieldList& fields) {
    fields.add("target", target);
    fields.add("health", health);
    fields.add("mana", mana);
    fields.add("buffId", buffId);
    fields.add("buffDuration", buffDuration);
    fields.add("buffAmount", buffAmount);
}

void HealSkill::start() { cast(); }

bool HealSkill::cast() {
    GameObject* who = target.get();
    // A shooter set on the attack object replaces the configured target, which remains the
    // fallback when there is no AttackStatus or its shooter is empty.
    if (const AttackStatus* a = gameObject().getComponent<AttackStatus>(); a && a->shooter) who = a->shooter.get();
    Damageable* d = who ? findDamageable(*who) : nullptr;
    if (!d) return false;
    d->heal(health, mana);
    if (buffId != 0) d->applyBuff(buffId, buffDuration, buffAmount);
    // The text shows the configured amount, not what the character really regained; a cast that
    // restores only mana shows none.
    if (health > 0)
        PopupText::spawn(nullptr, who->transform().position() + glm::vec3(0, 1.8f, 0), "+" + std::to_string(health),
                         {0.4f, 1.0f, 0.4f, 1.0f});
    return true;
}

}  // namespace apex
