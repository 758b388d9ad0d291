#include "platform/kit/MinimapCamera.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"

namespace apex {

void MinimapCamera::describe(FieldList& fields) {
    fields.add("target", target);
    fields.add("height", height);
}

void MinimapCamera::lateUpdate() {
    const GameObject* t = target.get();
    if (!t) return;
    transform().setPosition(t->transform().position() + glm::vec3(0.0f, height, 0.0f));
    // Looking straight down with the world's -Z at the top of the picture.
    transform().setRotation(glm::quatLookAt(glm::vec3(0, -1, 0), glm::vec3(0, 0, -1)));
}

}  // namespace apex
