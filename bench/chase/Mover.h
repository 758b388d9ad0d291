#pragma once

#include "platform/core/core.h"
#include "platform/physics/physics.h"

namespace chase {

// The player or an ally: walks a circle around the origin, whatever is in the way.
class Mover final : public apex::Component {
public:
    float radius = 30.0f;
    int bitten = 0;  // bite volumes that reached it

    void awake() override;
    void fixedUpdate() override;
    void onTriggerEnter(apex::Collider& other) override;

private:
    apex::CharacterController* controller_ = nullptr;
    float fall_ = 0.0f;
};

}  // namespace chase
