#pragma once
// Turns an object steadily about its own axes (a pick-up spinning on the spot), in degrees
// a second.

#include "platform/core/Component.h"

namespace apex::world {

class RotateObjectC final : public Component {
public:
    float rotateX = 0.0f;
    float rotateY = 5.0f;
    float rotateZ = 0.0f;

    void describe(FieldList& fields) override;
    void update() override;
};

}  // namespace apex::world
