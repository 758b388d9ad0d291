#pragma once
// Every scene of the game, in build order.

namespace apex {
class Engine;
}

namespace apex::content {

void registerScenes(Engine& engine);

}  // namespace apex::content
