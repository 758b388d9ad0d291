#pragma once
// The game's layers and which of them collide. The ground is layer 0, the layer every object
// starts on: the roaming animals' rule keeps walking over a "Terrain" on layer 0.

#include <array>
#include <utility>

namespace apex::game {

enum Layer : int {
    TerrainLayer = 0,
    PlayerLayer = 1,
    AllyLayer = 2,
    EnemyLayer = 3,
    PreyLayer = 4,
    CarcassLayer = 5,
    ProjectileLayer = 6,
    TriggerLayer = 7,
    PropsLayer = 8,
    MarkersLayer = 9,
};

inline constexpr std::array<std::pair<int, const char*>, 10> kLayerNames = {{
    {TerrainLayer, "terrain"},
    {PlayerLayer, "player"},
    {AllyLayer, "ally"},
    {EnemyLayer, "enemy"},
    {PreyLayer, "prey"},
    {CarcassLayer, "carcass"},
    {ProjectileLayer, "projectile"},
    {TriggerLayer, "trigger"},
    {PropsLayer, "props"},
    {MarkersLayer, "markers"},
}};

// The pairs that pass through each other; every other pair collides.
// - The clan walks through its leader rather than shoving it.
// - A carcass lies on the ground and the props; only the player (who eats it) touches it.
// - Attack objects and projectiles fly through each other, carcasses and volumes.
// - Volumes (checkpoints, water, spawner spheres) sense animals, not props or each other
//   (the ground never reaches a volume anyway).
// - Markers (minimap flags, spawn points) touch nothing.
inline constexpr std::array<std::pair<int, int>, 12> kPassThrough = {{
    {AllyLayer, PlayerLayer},
    {CarcassLayer, AllyLayer},
    {CarcassLayer, EnemyLayer},
    {CarcassLayer, PreyLayer},
    {CarcassLayer, CarcassLayer},
    {ProjectileLayer, ProjectileLayer},
    {ProjectileLayer, CarcassLayer},
    {ProjectileLayer, TriggerLayer},
    {TriggerLayer, TriggerLayer},
    {TriggerLayer, PropsLayer},
    {TriggerLayer, CarcassLayer},
    {PropsLayer, PropsLayer},
}};
inline constexpr int kTouchesNothing = MarkersLayer;

}  // namespace apex::game
