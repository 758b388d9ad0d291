#include "content/WorldScenes.h"

#include "content/SceneFiles.h"

namespace apex::content {

// The whole jungle comes from content/scenes: the world, the quests, the player's animal and
// the quest screen.
void buildJungle(Scene&) { buildSceneFile("Jungle"); }

// The whole snow world comes from content/scenes too: the ground, the hunt's animals, the
// player's animals and the game screen.
void buildSnow(Scene&) { buildSceneFile("Snow"); }

}  // namespace apex::content
