#pragma once
// Puts the player into a scene. A scene with no player gets one made from the template at
// this spawner, with the follow camera hooked to it. A player carried over from the scene
// before is moved to the spawn point a teleporter named, unless a saved game is being
// loaded (that keeps the loaded position once); surplus cameras then go, so only the
// player's own follows it. Either way the position is remembered.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "world/TemplateCopier.h"

namespace apex::player {

class SpawnPlayerC : public Component {
public:
    Handle<GameObject> player;   // template of the player character
    Handle<GameObject> mainCam;  // the camera found when a player is made here
    // Set while a saved game's scene loads; the first spawner that starts clears it.
    static bool onLoadGame;

    void describe(FieldList& fields) override;
    void start() override;

private:
    void makePlayer();
    void placeExisting(GameObject& existing);
    static void rememberPosition(const GameObject& who);

    world::TemplateCopier templates_;
};

}  // namespace apex::player
