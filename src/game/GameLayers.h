#pragma once
// The game's layers and which of them collide. Layer 0 is everything else.

#include <array>
#include <utility>

namespace apex::game {

enum Layer : int {
    Default = 0,
    PlayerLayer = 1,
    AllyLayer = 2,
    EnemyLayer = 3,
    PreyLayer = 4,
    CarcassLayer = 5,
    ProjectileLayer = 6,
    TriggerLayer = 7,
    TerrainLayer = 8,
    PropsLayer = 9,
    MarkersLayer = 10,
};

inline constexpr std::array<std::pair<int, const char*>, 11> kLayerNames = {{
    {Default, "default"},
    {PlayerLayer, "player"},
    {AllyLayer, "ally"},
    {EnemyLayer, "enemy"},
    {PreyLayer, "prey"},
    {CarcassLayer, "carcass"},
    {ProjectileLayer, "projectile"},
    {TriggerLayer, "trigger"},
    {TerrainLayer, "terrain"},
    {PropsLayer, "props"},
    {MarkersLayer, "markers"},
}};

// The pairs that pass through each other; every other pair collides.
// - The clan walks through its leader rather than shoving it.
// - A carcass lies on the ground and the props; only the player (who eats it) touches it.
// - Attack objects and projectiles fly through each other, carcasses and volumes.
// - Volumes (checkpoints, water, spawner spheres) sense animals, not the ground or props.
// - Markers (minimap flags, spawn points) touch nothing.
inline constexpr std::array<std::pair<int, int>, 15> kPassThrough = {{
    {AllyLayer, PlayerLayer},
    {CarcassLayer, AllyLayer},
    {CarcassLayer, EnemyLayer},
    {CarcassLayer, PreyLayer},
    {CarcassLayer, CarcassLayer},
    {ProjectileLayer, ProjectileLayer},
    {ProjectileLayer, CarcassLayer},
    {ProjectileLayer, TriggerLayer},
    {TriggerLayer, TriggerLayer},
    {TriggerLayer, TerrainLayer},
    {TriggerLayer, PropsLayer},
    {TriggerLayer, CarcassLayer},
    {TerrainLayer, TerrainLayer},
    {TerrainLayer, PropsLayer},
    {PropsLayer, PropsLayer},
}};
inline constexpr int kTouchesNothing = MarkersLayer;

}  // namespace apex::game
