#pragma once
// The ground of a scene: one object named "Terrain" that the physics layer stands on,
// game code samples heights from, and the renderer draws.

#include <memory>

#include <glm/glm.hpp>

namespace apex {
class GameObject;
struct TerrainData;
}  // namespace apex

namespace apex::content {

GameObject& buildTerrain(const std::shared_ptr<TerrainData>& ground, const glm::vec3& colour);

}  // namespace apex::content
