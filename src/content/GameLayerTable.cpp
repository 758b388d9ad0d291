/*
 * Copies the game's constant layer tables into the engine: names into LayerNames, pass-through
 * pairs into the given world, where kTouchesNothing is then cut off from every layer index.
 */
#include "content/GameLayerTable.h"

#include "game/GameLayers.h"
#include "platform/core/LayerNames.h"
#include "platform/physics/PhysicsWorld.h"

namespace apex::content {

void nameGameLayers() {
    for (const auto& [layer, name] : game::kLayerNames) LayerNames::set(layer, name);
}

void applyGameLayers(PhysicsWorld& world) {
    for (const auto& [a, b] : game::kPassThrough) world.setLayerCollision(a, b, false);
    for (int l = 0; l < LayerNames::kCount; ++l) world.setLayerCollision(game::kTouchesNothing, l, false);
}

}  // namespace apex::content
