#pragma once
// A one-shot respawner: spawned when a monster must come back, it waits 1.5 s, puts a new
// copy of `enemy` near a random spawn point (tagged `pointName`), and removes itself
// `delay` seconds later. With no spawn point it brings no monster and goes after
// `delay` + 1 s.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "world/TemplateCopier.h"

namespace apex::world {

class RespawnMonsterC final : public Component {
public:
    Handle<GameObject> enemy;
    std::string pointName = "SpawnPoint";
    float delay = 1.5f;
    float randomPoint = 10.0f;

    static constexpr float kWait = 1.5f;

    void describe(FieldList& fields) override;
    void start() override;

private:
    Routine respawn();

    TemplateCopier templates_;
};

}  // namespace apex::world
