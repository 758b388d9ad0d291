/*
 * Turns an attacker's values into one damage amount and deals it to each target once. The amount
 * and shooter tag must be in place before the first contact, which arrives through a trigger or a
 * direct hitTarget call. The text the victim answers then drives the pop-up, the drain and the
 * status effects.
 */
#include "platform/kit/AttackStatus.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/kit/CombatRules.h"
#include "platform/kit/Damageable.h"
#include "platform/kit/PopupText.h"
#include "platform/kit/StatusInflict.h"
#include "platform/physics/Collider.h"

namespace apex {

void AttackStatus::describe(FieldList& fields) {
    fields.add("minDamage", minDamage);
    fields.add("maxDamage", maxDamage);
    fields.add("variance", variance);
    fields.addEnum("element", element, {"Normal", "Fire", "Ice", "Earth", "Lightning"});
    fields.addEnum("attackType", attackType, {"Physical", "Magic"});
    fields.add("flinch", flinch);
    fields.add("drain", drain);
    fields.add("lifetime", lifetime);
    fields.add("popup", popup);
    fields.add("popupHeight", popupHeight);
    fields.add("popupColor", popupColor);
    fields.add("hitEffect", hitEffect);
    fields.add("effectOnHit", effectOnHit);
    fields.add("shooterTag", shooterTag);
    fields.add("shooter", shooter);
    fields.add("totalDamage", totalDamage);
}

void AttackStatus::start() {
    if (lifetime > 0.0f) destroy(gameObject(), lifetime);
}

void AttackStatus::setting(const int physicalAttack, const int magicAttack, const std::string& tag, GameObject* owner) {
    shooterTag = tag;
    shooter = owner;
    const int handed = attackType == AttackType::Physical ? physicalAttack : magicAttack;
    // Rolled once here, so each target of this attack is dealt the same amount before its own
    // defences answer.
    totalDamage = combat::rollAmount(handed, minDamage, maxDamage, variance);
}

bool AttackStatus::hasHit(const GameObject& target) const {
    // Compares ids, so no pointer to a struck object has to be kept.
    return std::find(struck_.begin(), struck_.end(), target.id()) != struck_.end();
}

void AttackStatus::onTriggerEnter(Collider& other) {
    if (GameObject* target = characterOf(other.gameObject())) hitTarget(*target);
}

std::string AttackStatus::hitTarget(GameObject& target) {
    if (!combat::hurts(shooterTag, target.tag().str()) || hasHit(target)) return {};
    Damageable* victim = findDamageable(target);
    if (!victim) return {};
    // Recorded whatever the answer turns out to be, so a hit that did no damage is not tried
    // again. A target without a Damageable has already left above and is not recorded.
    struck_.push_back(target.id());

    const std::string answer = attackType == AttackType::Physical ? victim->takePhysicalDamage(totalDamage, element)
                                                                  : victim->takeMagicDamage(totalDamage, element);
    const glm::vec3 at = target.transform().position();
    PopupText::spawn(popup.get(), at + glm::vec3(0.0f, popupHeight, 0.0f), answer, popupColor);
    if (effectOnHit)
        if (GameObject* effect = hitEffect.get()) {
            // Half the pop-up height places the effect on the body: 0.9 above the origin for a
            // height of 1.8.
            GameObject* shown = instantiate(*effect, at + glm::vec3(0.0f, popupHeight * 0.5f, 0.0f), glm::quat(1, 0, 0, 0));
            if (shown) shown->setActive(true);
        }

    // Empty when the answer holds no damage; drain and statuses are then skipped, while the
    // pop-up, hit effect and flinch do not depend on it.
    const std::optional<int> taken = combat::damageTaken(answer);
    if (taken) {
        if (GameObject* owner = shooter.get())
            if (Damageable* self = findDamageable(*owner); self && drain > 0) self->heal(combat::drainHeal(*taken, drain), 0);
        for (StatusInflict* s : gameObject().getComponents<StatusInflict>())
            if (s->enabled()) s->inflict(*victim);
    }
    if (flinch) {
        // The push is level, from the attack towards the target. If the two share a spot seen from
        // above there is no direction to normalize, so the attack's forward is used.
        glm::vec3 away = at - transform().position();
        away.y = 0.0f;
        sendFlinch(target, glm::dot(away, away) > 1e-8f ? glm::normalize(away) : transform().forward());
    }
    return answer;
}

}  // namespace apex
