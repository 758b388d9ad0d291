#pragma once
// Bobs an object (a pick-up, a floating marker) back and forth along its own axes: it moves
// at (moveX, moveY, moveZ) units a second and turns round every `duration` seconds.

#include "platform/core/Component.h"

namespace apex::world {

class UpDownObjectC final : public Component {
public:
    float moveX = 0.0f;
    float moveY = 5.0f;
    float moveZ = 0.0f;
    float duration = 1.0f;
    float wait = 0.0f;  // seconds since it last turned round

    void describe(FieldList& fields) override;
    void update() override;
};

}  // namespace apex::world
