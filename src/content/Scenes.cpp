#include "content/Scenes.h"

#include "content/SandboxScene.h"
#include "platform/core/Engine.h"

#if __has_include("content/RenderBenchScene.h")
#include "content/RenderBenchScene.h"
#define APEX_HAS_RENDER_BENCH 1
#endif

namespace apex::content {

void registerScenes(Engine& engine) {
    // Until the menus exist the sandbox is the first scene.
    engine.registerScene("Sandbox", buildSandbox);
#ifdef APEX_HAS_RENDER_BENCH
    registerRenderBenchScene(engine);
#endif
}

}  // namespace apex::content
