#pragma once
// How the spawners make an enemy from a template. A template built from a prefab is built
// afresh from that prefab, so a copy never inherits the template's wounds, target or
// dying state; it keeps the template's name, tag, layer and scale. A template made
// without a prefab can only be copied as it stands, which is said once in the log.

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"

namespace apex::world {

class TemplateCopier {
public:
    // The new enemy, shown, at `position` (world space, also under a parent); null when
    // nothing could be built.
    GameObject* copy(const GameObject& enemy, const glm::vec3& position, const glm::quat& rotation,
                     const GameObject& spawner, GameObject* parent = nullptr);

private:
    std::vector<const GameObject*> warned_;
};

}  // namespace apex::world
