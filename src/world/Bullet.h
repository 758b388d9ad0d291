#pragma once
// The plain test shot of the engine scenes: it creeps forward a tenth of a unit every
// frame (so it flies faster on a faster machine), knocks out whatever object is named
// exactly "Cube" and goes with it, and is gone after 10 s in any case.

#include "platform/core/Component.h"

namespace apex::world {

class Bullet final : public Component {
public:
    bool shoot = false;  // for the scene; the shot flies from the moment it appears

    static constexpr float kStepPerFrame = 0.1f;
    static constexpr float kLifeSeconds = 10.0f;

    void describe(FieldList& fields) override;
    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
};

}  // namespace apex::world
