/*
 * Creates the terrain object and hands the same height data to its Terrain, collider and renderer,
 * so what is sampled, stood on and drawn agree; the colour goes to the renderer alone.
 */
#include "content/TerrainBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Terrain.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/TerrainRenderer.h"

namespace apex::content {

GameObject& buildTerrain(const std::shared_ptr<TerrainData>& ground, const glm::vec3& colour) {
    GameObject& terrain = GameObject::create("Terrain");
    terrain.addComponent<Terrain>().data = ground;
    terrain.addComponent<TerrainCollider>().data = ground;
    auto& look = terrain.addComponent<TerrainRenderer>();
    look.data = ground;
    look.color = colour;
    return terrain;
}

}  // namespace apex::content
