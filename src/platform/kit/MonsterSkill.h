#pragma once
// An animal's own skills: every `interval` seconds it picks one of its skills at random
// and asks the animal's AI (a SkillCaster on the same object) to cast it; the AI checks
// the distance, its silence and its freeze.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace apex {

class GameObject;

struct MonsterSkillEntry {
    Handle<GameObject> skill;  // the attack object's template
    float castTime = 0.5f;
    float delay = 1.0f;
    std::string animation;
    float minDistance = 0.0f;
    float maxDistance = 10.0f;
};

class MonsterSkill final : public Component {
public:
    std::vector<MonsterSkillEntry> skills;
    float interval = 5.0f;

    void describe(FieldList& fields) override;
    void update() override;
    // Asks for one cast now; returns whether a caster was asked.
    bool castOne();

private:
    float wait_ = 0.0f;
};

}  // namespace apex
