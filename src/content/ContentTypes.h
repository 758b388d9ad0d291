#pragma once
// Makes every component type that scene and prefab files may name known by its name:
// the engine's, the game's and the content builders'; and the game's layer names.

namespace apex::content {

void registerComponentTypes();

}  // namespace apex::content
