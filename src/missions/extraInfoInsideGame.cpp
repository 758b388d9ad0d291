/*
 * Shows a quest's hint some seconds into the scene until the player has closed it once. At start
 * the current quest is matched against the Info records; a match whose closing is not yet stored
 * starts a delayed routine that untags the player and opens the panel. Closing it tags the player
 * again and stores the fact. Level links these steps: it holds the position of the matching record
 * in Info, not the quest number.
 */
#include "missions/extraInfoInsideGame.h"

#include "game/ProgressKeys.h"
#include "missions/QuestManager.h"
#include "missions/QuestScreen.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"

namespace apex::missions {

using namespace screen;

void extraInfoInsideGame::describe(FieldList& fields) {
    fields.addRecords("Info", Info, [](FieldList& f, extraInfo& e) {
        f.add("levelNo", e.levelNo);
        f.add("instruction", e.instruction);
        f.add("Hand", e.Hand);
    });
    fields.add("infoPnl", infoPnl);
    fields.add("InfoField", InfoField);
    fields.add("waitTime", waitTime);
    fields.add("Level", Level);
}

void extraInfoInsideGame::awake() { onMessage("CloseInfo", [this] { CloseInfo(); }); }

void extraInfoInsideGame::start() {
    const QuestManager* quests = QuestManager::ins.get();
    if (!quests) {
        logDebug("The hint panel " + gameObject().path() + " finds no quest controller; no hint comes.");
        return;
    }
    CheckIfInfoAvailable(quests->currentQuest);
}

void extraInfoInsideGame::CheckIfInfoAvailable(const int no) {
    // The first hint of the quest counts; a quest without one leaves the panel inert.
    int found = -1;
    // The levelNo values are compared with currentQuest, which counts from 0, so a hint for the
    // third quest carries 2.
    for (std::size_t i = 0; i < Info.size() && found < 0; ++i)
        if (Info[i].levelNo == no) found = static_cast<int>(i);
    if (found < 0) return;
    Level = found;
    // The closing is remembered by position in Info, so reordering the records would attach old
    // closings to other hints.
    if (Prefs::getInt(keys::hintClosed(Level), 0) == 1) {
        gameObject().setActive(false);
        return;
    }
    startRoutine(GiveInfo(no));
}

Routine extraInfoInsideGame::GiveInfo(int) {
    co_await wait(waitTime);
    // Enemies drop the player while the hint is being read; CloseInfo undoes this.
    if (QuestManager* quests = QuestManager::ins.get()) quests->TagPlayer(false);
    show(infoPnl, true);
    if (Level >= 0 && Level < static_cast<int>(Info.size())) {
        const extraInfo& hint = Info[static_cast<std::size_t>(Level)];
        show(hint.Hand, true);
        write(InfoField, hint.instruction);
    }
}

void extraInfoInsideGame::CloseInfo() {
    if (QuestManager* quests = QuestManager::ins.get()) quests->TagPlayer(true);
    gameObject().setActive(false);
    show(infoPnl, false);
    if (Level >= 0 && Level < static_cast<int>(Info.size())) show(Info[static_cast<std::size_t>(Level)].Hand, false);
    write(InfoField, "");
    // Only closing marks the hint as seen, so a scene left with it still open shows it again next
    // time.
    Prefs::setInt(keys::hintClosed(Level), 1);
}

}  // namespace apex::missions
