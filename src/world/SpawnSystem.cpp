#include "world/SpawnSystem.h"

namespace apex::world {

Handle<SpawnSystem> SpawnSystem::ins;

void SpawnSystem::start() { ins = this; }

}  // namespace apex::world
