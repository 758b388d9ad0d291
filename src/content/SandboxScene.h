#pragma once
// The engine at work in one small scene, all of it from content/scenes/Sandbox.toml:
// terrain, a capsule character walking a circle through a gate, a crate that falls and
// lands, a button that counts presses, and the playable part: the player's animal chasing
// a hare under the follow camera, thorns, a wandering hare and the minimap.
// Headless runs print what happened through the log.

namespace apex {
struct Scene;
}

namespace apex::content {

void buildSandbox(Scene& scene);

}  // namespace apex::content
