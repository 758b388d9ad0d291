#include "missions/QuestManager.h"

#include <string>

#include "combat/StatusC.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

namespace apex::missions {

Handle<QuestManager> QuestManager::ins;

void QuestManager::describe(FieldList& fields) {
    fields.add("Player", Player);
    fields.add("C_Player", C_Player);
    fields.add("currentQuest", currentQuest);
    fields.add("pauseBtn", pauseBtn);
    fields.add("enemyDead", enemyDead);
    fields.add("EatCount", EatCount);
    fields.add("checkPoints", checkPoints);
    fields.add("currentScore", currentScore);
    fields.add("isCompleted", isCompleted);
    fields.add("isFreeModeActive", isFreeModeActive);
}

void QuestManager::awake() { ins = this; }

void QuestManager::GainExp(const int exp) {
    if (!isFreeModeActive) return;
    if (C_Player < 0 || C_Player >= static_cast<int>(Player.size()) || !Player[C_Player]) {
        logDebug("QuestManager: the active animal " + std::to_string(C_Player) + " is not one of its " +
                 std::to_string(Player.size()) + " Player entries; " + std::to_string(exp) + " experience is lost.");
        return;
    }
    if (auto* status = Player[C_Player]->getComponent<combat::StatusC>()) status->gainEXP(exp);
}

}  // namespace apex::missions
