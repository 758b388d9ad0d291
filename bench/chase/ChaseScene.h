#pragma once
// The chase scene: the ground, six movers circling the origin and the enemies around them.

#include <vector>

#include "Enemy.h"
#include "Mover.h"

namespace chase {

struct ChaseScene {
    std::vector<Mover*> movers;
    std::vector<Enemy*> enemies;

    // With solidMovers, movers and enemies block each other (the pack can pin a mover).
    void build(int enemyCount, bool solidMovers = false);
    // Mean distance of the enemies from where they started.
    double meanMoved() const;
    // Enemies whose feet are more than a unit under the ground.
    int fellThrough() const;
    int bitesLanded() const;
};

}  // namespace chase
