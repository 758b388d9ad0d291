#pragma once
// Spawns an enemy at one of its fixed spawn points every `spawnTime` seconds. All spawners
// of this kind share one stop flag: the first to reach its `SpawnLimit` stops them all, and
// any spawner that starts later clears it again. In the two insect quests the copies'
// capsule collider is switched on.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "world/TemplateCopier.h"

namespace apex::missions {
class QuestManager;
}

namespace apex::world {

class spawnEnemy final : public Component {
public:
    std::vector<Handle<GameObject>> enemy;
    float spawnTime = 15.0f;
    std::vector<Handle<GameObject>> spawnPoints;
    static bool stopEnemy;
    int SpawnLimit = 0;  // 0 or less never stops
    Handle<missions::QuestManager> questManager;
    int count = 0;

    static constexpr int kInsectQuests[] = {20, 21};

    void describe(FieldList& fields) override;
    void awake() override;
    void start() override;

    void Spawn();

private:
    TemplateCopier templates_;
    bool warnedEmpty_ = false;
};

}  // namespace apex::world
