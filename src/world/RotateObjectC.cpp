/*
 * Multiplies the three rates by the frame time, so 5 about y turns the object 0.1 degrees in a
 * 0.02 s frame.
 */
#include "world/RotateObjectC.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"

namespace apex::world {

void RotateObjectC::describe(FieldList& fields) {
    fields.add("rotateX", rotateX);
    fields.add("rotateY", rotateY);
    fields.add("rotateZ", rotateZ);
}

void RotateObjectC::update() { transform().rotate(glm::vec3(rotateX, rotateY, rotateZ) * Time::deltaTime()); }

}  // namespace apex::world
