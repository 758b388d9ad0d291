#pragma once
// The Sandbox made playable: the player's animal (WASD or the stick, Space jumps, J
// bites, R runs), the follow camera behind it, a hare that flees and bleeds, a health
// bar over the hare, dust from the feet, pop-ups on every hit, and a minimap (M) that
// shows both.

namespace apex {
struct Scene;
}

namespace apex::content {

void addSandboxPlay(Scene& scene);

}  // namespace apex::content
