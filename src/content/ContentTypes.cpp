#include "content/ContentTypes.h"

#include "content/AnimalBody.h"
#include "content/GameLayerTable.h"
#include "content/SandboxParts.h"
#include "content/Scatter.h"
#include "content/TerrainRecipe.h"
#include "game/GameMessages.h"
#include "platform/anim/anim.h"
#include "platform/audio/audio.h"
#include "platform/core/ComponentTypes.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"

namespace apex::content {

void registerComponentTypes() {
    nameGameLayers();  // scene files name layers too
    (void)&game::Flinch;  // the game's messages are declared with their arguments before any script sends one
    registerPhysicsTypes();
    registerUiTypes();
    registerAudioTypes();
    registerAnimTypes();
    registerSceneTypes();
    ComponentTypes::add<TerrainRecipe>("TerrainRecipe");
    ComponentTypes::add<Scatter>("Scatter");
    ComponentTypes::add<AnimalBody>("AnimalBody");
    ComponentTypes::add<RigAttachment>("RigAttachment");
    ComponentTypes::add<SandboxWalker>("SandboxWalker");
    ComponentTypes::add<SandboxGate>("SandboxGate");
    ComponentTypes::add<SandboxCrate>("SandboxCrate");
    ComponentTypes::add<SandboxCounter>("SandboxCounter");
    ComponentTypes::add<StandOnGround>("StandOnGround");
    ComponentTypes::add<WalkInCircle>("WalkInCircle");
    ComponentTypes::add<KeepBiting>("KeepBiting");
    ComponentTypes::add<SandboxHudFrame>("SandboxHudFrame");
}

}  // namespace apex::content
