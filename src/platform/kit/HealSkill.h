#pragma once
// A skill that mends its caster the moment it appears: health and mana back, and
// optionally one buff (barrier 1, magic barrier 2, brave 3, faith 4) for a time. The
// caster is the shooter of the attack object on the same object, else `target`.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace apex {

class GameObject;

class HealSkill final : public Component {
public:
    Handle<GameObject> target;
    int health = 20;
    int mana = 0;
    int buffId = 0;          // 0: no buff
    float buffDuration = 10.0f;
    int buffAmount = 5;

    void describe(FieldList& fields) override;
    void start() override;
    // Returns whether anyone was healed.
    bool cast();
};

}  // namespace apex
