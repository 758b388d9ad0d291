/*
 * Adds up frame time until the interval has passed, then draws one entry of the list at random and
 * hands its values to the SkillCaster found for the object.
 */
#include "platform/kit/MonsterSkill.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Random.h"
#include "platform/kit/Damageable.h"

namespace apex {

void MonsterSkill::describe(FieldList& fields) {
    fields.addRecords("skills", skills, [](FieldList& f, MonsterSkillEntry& e) {
        f.add("skill", e.skill);
        f.add("castTime", e.castTime);
        f.add("delay", e.delay);
        f.add("animation", e.animation);
        f.add("minDistance", e.minDistance);
        f.add("maxDistance", e.maxDistance);
    });
    fields.add("interval", interval);
}

void MonsterSkill::update() {
    wait_ += Time::deltaTime();
    if (wait_ < interval) return;
    // Starts again from zero, so time beyond the interval is dropped, and a failed cast waits a
    // full interval too.
    wait_ = 0.0f;
    castOne();
}

bool MonsterSkill::castOne() {
    if (skills.empty()) return false;
    SkillCaster* caster = findSkillCaster(gameObject());
    // The empty check above must come first, as the draw needs at least one index.
    const MonsterSkillEntry& e = skills[static_cast<std::size_t>(Random::range(0, static_cast<int>(skills.size())))];
    if (!caster || !e.skill) return false;
    caster->castSkill(*e.skill, e.castTime, e.delay, e.animation, e.minDistance, e.maxDistance);
    return true;
}

}  // namespace apex
