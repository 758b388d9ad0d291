#pragma once
// The patrol beside the enemy AI: while the AI is idle the animal stands, turns and walks.
// A death switches it off and the ice slows it for good; its walking comes with the AI work.

#include "platform/core/Component.h"

namespace apex::world {

class PatrollingAiC : public Component {
public:
    float idleDuration = 2.0f;  // seconds of standing before a turn
    float moveDuration = 3.0f;  // seconds of moving before standing
    bool Run = false;           // run instead of walk

    void describe(FieldList& fields) override;
};

}  // namespace apex::world
