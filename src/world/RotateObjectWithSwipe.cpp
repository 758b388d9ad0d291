/*
 * Applies either the drag or the idle turn in a step, so holding the button with a still mouse
 * stops the model. Steps are not scaled by time: at 50 a second, 0.25 makes 12.5 degrees a second.
 */
#include "world/RotateObjectWithSwipe.h"

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace apex::world {

void RotateObjectWithSwipe::describe(FieldList& fields) {
    fields.add("horizontalSpeed", horizontalSpeed);
    fields.add("verticalSpeed", verticalSpeed);
    fields.add("rotationSpeed", rotationSpeed);
}

void RotateObjectWithSwipe::fixedUpdate() {
    if (Input::getMouseButton(1)) {
        transform().rotate({-verticalSpeed * Input::getAxis("Mouse Y"), -horizontalSpeed * Input::getAxis("Mouse X"), 0.0f});
        return;
    }
    transform().rotate({0.0f, rotationSpeed, 0.0f});
}

}  // namespace apex::world
