#pragma once
// A camera that circles an object while looking at it (a show of the scene behind a menu):
// it turns about the world's up axis through the target, `speed` degrees a second.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace apex::world {

class RotateCameraAround final : public Component {
public:
    Handle<GameObject> cam;           // the main camera's object when empty
    Handle<GameObject> ObjectLookAt;  // its own object when empty
    float speed = 10.0f;

    void describe(FieldList& fields) override;
    void start() override;
    void update() override;
};

}  // namespace apex::world
