/*
 * Gives the allies below this object the quest manager's active animal as master on enabling; a
 * later change of animal waits for the next enabling.
 */
#include "content/ClanMaster.h"

#include "missions/QuestManager.h"
#include "world/AIfriendC.h"

namespace apex::content {

void ClanMaster::onEnable() {
    const missions::QuestManager* quests = missions::QuestManager::ins.get();
    GameObject* animal = quests ? quests->activeAnimal() : nullptr;
    if (!animal) return;  // the layout's masters stay
    for (world::AIfriendC* ally : gameObject().getComponentsInChildren<world::AIfriendC>(true))
        ally->master = animal;
}

}  // namespace apex::content
