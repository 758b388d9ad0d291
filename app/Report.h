#pragma once
// What a run leaves behind for testers: the JSON report and the object tree.

#include <string>

namespace apex {
class Engine;
}

namespace apex::app {

// {"scene", "frame", "time", "prefs": {...}, "coins", "log": [...]}: the same run gives the same bytes.
bool writeReport(Engine& engine, const std::string& file, std::string& error);
// One line per object of the loaded scene and the surviving ones, depth first:
//   Canvas/MainMenu/PlayBtn  active  [RectTransform Image Button]  text="Play"  interactable=true
bool writeTree(Engine& engine, const std::string& file, std::string& error);

}  // namespace apex::app
