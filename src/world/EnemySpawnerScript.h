#pragma once
// Drops five enemies, one after another, onto the ground at a random offset from the
// player: 50 to `Radius` along +x and along +z, so every one lands in the quarter ahead
// and to the right of where the player stood. The last template of a list of two or more
// is never chosen.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "world/TemplateCopier.h"

namespace apex::missions {
class QuestManager;
}

namespace apex::world {

class EnemySpawnerScript final : public Component {
public:
    struct EnemyData {
        std::vector<Handle<GameObject>> Enemies;
        float Radius = 0.0f;
        float delay = 2.0f;
    };

    Handle<GameObject> Player;
    Handle<missions::QuestManager> QM;
    std::vector<EnemyData> enemyToSpawn{EnemyData{}};  // only the first entry is used

    static constexpr int kDrops = 5;
    static constexpr float kNearest = 50.0f;       // the offset's lower end along each axis
    static constexpr float kProbeHeight = 20.0f;   // above the player, before the drop
    static constexpr float kGroundProbe = 1000.0f;

    void describe(FieldList& fields) override;
    void start() override;

    // Where a ray straight down from `position` first meets the ground (triggers pass
    // through); `position` itself when nothing lies below within 1000 units.
    glm::vec3 DetectGround(const glm::vec3& position) const;

private:
    Routine spawnRoutine();

    TemplateCopier templates_;
};

}  // namespace apex::world
