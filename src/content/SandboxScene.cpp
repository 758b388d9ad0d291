#include "content/SandboxScene.h"

#include "content/SandboxScenePlay.h"
#include "content/SceneFiles.h"

namespace apex::content {

// The field, the walker, the gate, the crate, the panel and the scenery come from the
// scene file; the playable part is built on top of them.
void buildSandbox(Scene& scene) {
    if (buildSceneFile("Sandbox")) addSandboxPlay(scene);
}

}  // namespace apex::content
