/*
 * Prepares what the scenes rely on, then gives the engine a name and a build function for each
 * one. The order of the registerScene calls sets the build positions, so a new scene belongs after
 * the existing ones.
 */
#include "content/Scenes.h"

#include "content/CityScene.h"
#include "content/ContentTypes.h"
#include "content/GameLayerTable.h"
#include "content/LevelSelectionScenes.h"
#include "content/LoadingScene.h"
#include "content/MainMenuScene.h"
#include "content/SandboxScene.h"
#include "content/WorldScenes.h"
#include "platform/core/ContentDir.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scenefile/PrefabLibrary.h"

#if __has_include("content/RenderBenchScene.h")
#include "content/RenderBenchScene.h"
#define APEX_HAS_RENDER_BENCH 1
#endif

namespace apex::content {

void registerScenes(Engine& engine) {
    // Component types, physics layers and the prefab folder are set up before any scene is
    // registered.
    registerComponentTypes();
    applyGameLayers(engine.system<PhysicsWorld>());
    PrefabLibrary::setGameFolder(contentFile("prefabs").string());
    // Build positions matter: 0 is where the game starts and where home buttons lead,
    // 1 is the loading screen.
    engine.registerScene("MainMenu", buildMainMenu);
    engine.registerScene("Loading", buildLoading);
    engine.registerScene("Jungle", buildJungle);
    engine.registerScene("Snow", buildSnow);
    engine.registerScene("City", buildCity);
    engine.registerScene("CityLevelSelection", buildCityLevelSelection);
    engine.registerScene("JungleLevelSelection", buildJungleLevelSelection);
    engine.registerScene("LevelSelection", buildLevelSelection);
    engine.registerScene("Sandbox", buildSandbox);
#ifdef APEX_HAS_RENDER_BENCH
    // Comes last so that the nine scenes above keep positions 0 to 8 whether or not the bench
    // header is present.
    registerRenderBenchScene(engine);
#endif
}

}  // namespace apex::content
