/*
 * Lists lights in the render registry while they are enabled; sun() returns the first one listed,
 * or null when there is none or no engine exists.
 */
#include "platform/render/Light.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/RenderRegistry.h"

namespace apex {

void Light::onEnable() { RenderRegistry::current().lights.add(*this, slot_); }
void Light::onDisable() { RenderRegistry::current().lights.remove(slot_); }

glm::vec3 Light::direction() const { return glm::normalize(transform().forward()); }

void Light::setDirection(const glm::vec3& travel) {
    const glm::vec3 f = glm::normalize(travel);
    // An up vector parallel to the direction would leave quatLookAt no sideways axis, so
    // near-vertical light takes z as up.
    const glm::vec3 up = std::abs(f.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    transform().setRotation(glm::quatLookAt(f, up));
}

Light* Light::sun() {
    if (!Engine::exists()) return nullptr;
    const auto& lights = RenderRegistry::current().lights.items();
    return lights.empty() ? nullptr : lights.front();
}

}  // namespace apex
