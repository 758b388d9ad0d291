#pragma once
// Puts the game's layer table (game/GameLayers.h) into the engine: the names scene files
// use, and the pairs that pass through each other.

namespace apex {
class PhysicsWorld;
}

namespace apex::content {

void nameGameLayers();
void applyGameLayers(PhysicsWorld& world);

}  // namespace apex::content
