#pragma once
// Game scenes keep the pointer in the window and out of sight while the player steers the
// camera. A finished quest and the player's death let it go again.

#include "platform/core/Component.h"

namespace apex::shell {

class LockMouseC : public Component {
public:
    void start() override;
};

}  // namespace apex::shell
