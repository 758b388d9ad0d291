#pragma once
// The flash, splash or flame a projectile or a fire zone leaves behind: a shown copy of
// its template (templates wait hidden), standing on its own in the world so it outlives
// whatever made it. An empty template shows nothing.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace apex {
class GameObject;
}

namespace apex::world {

GameObject* showEffect(const GameObject* effectTemplate, const glm::vec3& position, const glm::quat& rotation);

}  // namespace apex::world
