#pragma once
// What a run leaves behind for testers: the JSON report and the object tree.

#include <string>

namespace apex {
class Engine;
struct LogEntry;
}

namespace apex::app {

// {"scene", "frame", "time", "timeScale", "prefs": {...}, "coins", "log": [...]}: the same run
// gives the same bytes. Each log line starts with the frame and game time it was written at.
// An autoplay run adds its tally as "autoplay".
bool writeReport(Engine& engine, const std::string& file, std::string& error, const std::string& autoplayJson = {});
// One line per object of the loaded scene and the surviving ones, depth first, with what a
// tester checks: tag and layer, position and yaw (scene objects), texts, fills, sprites,
// textures and the animator's state. Same-named siblings get their index ("Quest[1]"):
//   Canvas/MainMenu/PlayBtn  active  [RectTransform Image Button]  text="Play"  interactable=true
bool writeTree(Engine& engine, const std::string& file, std::string& error);
// "[frame 12, 0.200 s] Crate landed on Terrain".
std::string stampedLine(const LogEntry& entry);

}  // namespace apex::app
