#pragma once
// A model on show that the player turns by dragging with the secondary pointer button held;
// left alone, it turns slowly about its up axis. It moves in the fixed physics step.

#include "platform/core/Component.h"

namespace apex::world {

class RotateObjectWithSwipe final : public Component {
public:
    float horizontalSpeed = 1.0f;
    float verticalSpeed = 1.0f;
    float rotationSpeed = 0.25f;  // degrees per physics step

    void describe(FieldList& fields) override;
    void fixedUpdate() override;
};

}  // namespace apex::world
