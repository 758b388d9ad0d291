/*
 * Moves an object back and forth by flipping its velocity on a timer.
 */
#include "world/UpDownObjectC.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"

namespace apex::world {

void UpDownObjectC::describe(FieldList& fields) {
    fields.add("moveX", moveX);
    fields.add("moveY", moveY);
    fields.add("moveZ", moveZ);
    fields.add("duration", duration);
    fields.add("wait", wait);
}

void UpDownObjectC::update() {
    const float dt = Time::deltaTime();
    transform().translate(transform().rotation() * (glm::vec3(moveX, moveY, moveZ) * dt));
    // The move comes before this test: with duration 1 and frames of 0.25 s, the fifth frame still
    // moves, then flips, so each leg has five moves.
    if (wait >= duration) {
        moveX = -moveX;
        moveY = -moveY;
        moveZ = -moveZ;
        wait = 0.0f;
    } else {
        wait += dt;
    }
}

}  // namespace apex::world
