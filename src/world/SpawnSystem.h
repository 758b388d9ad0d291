#pragma once
// The wave spawner that keeps the enemy population up around its position. For now it
// only announces itself; its spawn passes and CheckEnemiesLeft come with the spawner work.

#include "platform/core/Component.h"

namespace apex::world {

class SpawnSystem : public Component {
public:
    static Handle<SpawnSystem> ins;

    void start() override;
};

}  // namespace apex::world
