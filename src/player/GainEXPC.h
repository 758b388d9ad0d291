#pragma once
// An experience giver: spawned into the world (a reward, a pick-up), it hands the player a
// fixed amount of experience once, in any mode.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace apex::player {

class GainEXPC : public Component {
public:
    int expGain = 20;
    Handle<GameObject> player;  // the object tagged "Player", found at start

    void describe(FieldList& fields) override;
    void start() override;
};

}  // namespace apex::player
