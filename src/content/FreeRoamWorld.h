#pragma once
// On the first object of the snow world: the snow is where free roam is played, however
// the player comes in. The loading screen stores the mode before it opens the snow; a way
// in that skips it (the jungle's gate) leaves the quest mode stored, and the quest
// controller, which finds no quests here, would load no animal at all. Waking before the
// controller, this stores free roam for it.

#include "platform/core/core.h"

namespace apex::content {

class FreeRoamWorld final : public Component {
public:
    void awake() override;
};

}  // namespace apex::content
