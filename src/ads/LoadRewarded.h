#pragma once
// Keeps the rewarded networks loading: every 5 seconds of game time it asks the ad
// manager to refresh the networks not yet known to be ready.

#include "platform/core/Component.h"

namespace apex::ads {

class LoadRewarded : public Component {
public:
    float interval = 10.0f;  // seconds until the next refresh

    void start() override;
    void update() override;
};

}  // namespace apex::ads
