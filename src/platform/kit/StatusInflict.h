#pragma once
// Beside an attack object: after a hit that did damage, a chance roll that poisons,
// silences, stuns or webs the target for the configured time (the target's own
// resistance roll comes after, in its status).

#include "platform/core/Component.h"

namespace apex {

class Damageable;

class StatusInflict final : public Component {
public:
    int statusId = 0;       // poison 0, silence 1, stun 2, web 3
    float duration = 3.0f;  // poison: ticks; the others: seconds
    int chance = 100;       // percent, against a roll of 0 to 99

    void describe(FieldList& fields) override;
    // Rolls and, on success, applies the status; returns whether it was applied.
    bool inflict(Damageable& target) const;
};

}  // namespace apex
