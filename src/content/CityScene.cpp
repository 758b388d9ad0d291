#include "content/CityScene.h"

#include "content/SceneFiles.h"
#include "game/ProgressKeys.h"
#include "missions/QuestManager.h"
#include "platform/core/core.h"

namespace apex::content {

// The whole city comes from content/scenes. Its quests are a list of their own, so the
// controller keeps the city's quest index under the city's key and the jungle's progress
// stays where the jungle left it.
void buildCity(Scene&) {
    if (!buildSceneFile("City")) return;
    if (auto* quests = Engine::current().findFirst<missions::QuestManager>())
        quests->keepQuestIndexUnder(keys::CityQuest.name);
}

}  // namespace apex::content
