#pragma once
// A skill that hurts everything fitting around it the moment it appears (a roar, a
// stomp, an explosion): every character within `radius` that the attack object on the
// same object may hurt takes its hit once.

#include "platform/core/Component.h"

namespace apex {

class AreaDamage final : public Component {
public:
    float radius = 4.0f;

    void describe(FieldList& fields) override;
    void start() override;
    // Hits what stands in the circle now; returns how many were hurt.
    int strike();
};

}  // namespace apex
