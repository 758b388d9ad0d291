#pragma once
// A hazard zone (thorns, a fire pit, a rockfall): the player's animal is hurt once each
// time it steps in. Staying inside costs nothing more; stepping out and back in hurts again.

#include "platform/core/Component.h"

namespace apex::world {

class DamageAreaC final : public Component {
public:
    int damage = 50;

    void describe(FieldList& fields) override;
    void onTriggerEnter(Collider& other) override;
};

}  // namespace apex::world
