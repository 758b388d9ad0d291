#pragma once
// The patrol beside the enemy AI: while the AI is idle the animal stands, turns and walks.
// A death switches it off; its walking comes with the AI work.

#include "platform/core/Component.h"

namespace apex::world {

class PatrollingAiC : public Component {};

}  // namespace apex::world
