/*
 * Each frame aims the camera at the target's present position, then turns its offset and its
 * rotation by the same small step. Distance and height therefore hold while the target stands
 * still, and the target stays centred. At 10 degrees a second a full circle takes 36 seconds.
 */
#include "world/RotateCameraAround.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/render/Camera.h"

namespace apex::world {

void RotateCameraAround::describe(FieldList& fields) {
    fields.add("cam", cam);
    fields.add("ObjectLookAt", ObjectLookAt);
    fields.add("speed", speed);
}

void RotateCameraAround::start() {
    if (!cam)
        if (Camera* main = Camera::main()) cam = &main->gameObject();
    if (!ObjectLookAt) ObjectLookAt = &gameObject();
}

void RotateCameraAround::update() {
    GameObject* camera = cam.get();
    const GameObject* target = ObjectLookAt.get();
    if (!camera || !target) return;
    const glm::vec3 centre = target->transform().position();
    Transform& t = camera->transform();
    t.lookAt(centre);
    const glm::quat turn = glm::angleAxis(glm::radians(speed * Time::deltaTime()), glm::vec3(0.0f, 1.0f, 0.0f));
    t.setPosition(centre + turn * (t.position() - centre));
    // Multiplying from the left applies the turn about the world's axis, after the aim set above.
    t.setRotation(turn * t.rotation());
}

}  // namespace apex::world
