#pragma once
// The engine at work in one small scene: terrain, a capsule character walking a circle,
// a gate it walks through, a crate that falls and lands, and a button that counts presses.
// Headless runs print what happened through the log.

namespace apex {
struct Scene;
}

namespace apex::content {

void buildSandbox(Scene& scene);

}  // namespace apex::content
