/*
 * Builds everything from the scene file named Sandbox, whatever scene is passed.
 */
#include "content/SandboxScene.h"

#include "content/SceneFiles.h"

namespace apex::content {

void buildSandbox(Scene&) { buildSceneFile("Sandbox"); }

}  // namespace apex::content
