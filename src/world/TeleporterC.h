#pragma once
// A gate to another map: the player walking in is sent to the scene `teleportToMap`, where
// the player spawner puts it at `spawnPointName`; any mount it rides is told to go
// ("DestroySelf"). A gate that keeps mounts out ignores the player while it is frozen.
// A scene the game does not have is reported and the player stays where it is.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace apex::world {

class TeleporterC final : public Component {
public:
    std::string teleportToMap = "Level1";
    std::string spawnPointName = "PlayerSpawn1";
    bool allowMountEnter = true;

    void describe(FieldList& fields) override;
    void onTriggerEnter(Collider& other) override;

    // Leaves for `teleportToMap` with this player; false when that scene does not exist.
    bool ChangeMap(GameObject& player);
};

}  // namespace apex::world
