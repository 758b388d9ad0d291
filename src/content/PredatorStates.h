#pragma once
// The player's animal's state machine: the states its attack controller, predator actions
// and status play by name (the bite combo, the cast, the hurt, the rage roar, the jump,
// the death and the revive) and the parameters they set (the stick's two axes, running,
// eating, swimming, the hurt and jump flags, the "isDead" and "Revive" triggers). It gives
// its object an Animator with these states as it wakes, before the controllers that drive
// it start; the bodies under the object draw whatever it plays.

#include "platform/core/core.h"

namespace apex::content {

class PredatorStates final : public Component {
public:
    void awake() override;
};

}  // namespace apex::content
