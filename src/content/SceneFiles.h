#pragma once
// Scenes written as files in content/scenes (NAME.toml), built with the game's prefab
// library (content/prefabs).

#include <string>

namespace apex::content {

// Builds content/scenes/NAME.toml into the active scene. A broken file builds nothing and
// says why in the log, naming the file and the line.
bool buildSceneFile(const std::string& name);

}  // namespace apex::content
