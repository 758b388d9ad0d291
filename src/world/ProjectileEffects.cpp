/*
 * Copies a template at the given pose and switches the copy on; null comes back when there is no
 * template or no copy.
 */
#include "world/ProjectileEffects.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace apex::world {

GameObject* showEffect(const GameObject* effectTemplate, const glm::vec3& position, const glm::quat& rotation) {
    if (!effectTemplate) return nullptr;
    GameObject* shown = instantiate(*effectTemplate, position, rotation);
    if (shown) shown->setActive(true);
    return shown;
}

}  // namespace apex::world
