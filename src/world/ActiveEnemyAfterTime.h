#pragma once
// Wakes enemies placed hidden in the world, one every `Activetime` seconds: in list order,
// or (RandomEnemy) three picked at random, where a pick of a missing or already awake
// enemy wastes that call. It keeps calling itself after the list is used up; those calls
// do nothing. In free roam the same list is the wave spawner's templates.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace apex::world {

class ActiveEnemyAfterTime final : public Component {
public:
    float Activetime = 0.0f;
    bool RandomEnemy = false;
    std::vector<Handle<GameObject>> Enemy;
    int i = 0;

    static constexpr int kRandomWakes = 3;

    void describe(FieldList& fields) override;
    void awake() override;
    void start() override;

    void Spawn();
    void RandomSpawn();
};

}  // namespace apex::world
