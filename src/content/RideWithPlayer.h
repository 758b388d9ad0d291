#pragma once
// Keeps its object where the player's animal stands (the object tagged "Player"), so what
// rides on it goes wherever the hunt goes: the snow world's wave spawner rings the animal
// with enemies anywhere on the map, not only round the start. While the animal is hidden
// from enemies (untagged: the briefing, the special attack) the object stays where it was.

#include "platform/core/core.h"

namespace apex::content {

class RideWithPlayer final : public Component {
public:
    void lateUpdate() override;
};

}  // namespace apex::content
