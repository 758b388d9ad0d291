/*
 * Loads a named scene file and builds it only if the read succeeded. Prefabs come from the game
 * library, whose folder registerScenes sets, so that must run first.
 */
#include "content/SceneFiles.h"

#include "platform/core/ContentDir.h"
#include "platform/core/Log.h"
#include "platform/scenefile/PrefabLibrary.h"
#include "platform/scenefile/SceneFile.h"

namespace apex::content {

bool buildSceneFile(const std::string& name) {
    const SceneFileRead read = SceneFile::read(contentFile("scenes/" + name + ".toml").string(), &PrefabLibrary::game());
    if (!read.file) {
        logDebug("The scene " + name + " cannot be built: " + read.error);
        return false;
    }
    read.file->build();
    return true;
}

}  // namespace apex::content
