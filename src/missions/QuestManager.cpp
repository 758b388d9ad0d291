/*
 * Ties the quest controller to its surroundings: its fields are registered under fixed names,
 * button messages are bound to its operations, and stored or current indices are checked before
 * they pick from a list. A message arrives by name, and its handler either calls the operation
 * directly or starts it as a routine when it has to wait. The running quest and the active animal
 * are kept as plain indices, currentQuest and C_Player, and two lookups turn them into pointers,
 * or null when the index does not fit. Experience follows the same path, from the animal's index
 * to its StatusC.
 */
#include "missions/QuestManager.h"

#include <string>

#include "combat/StatusC.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "platform/kit/MinimapCamera.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace apex::missions {

// Empty until a controller is assigned, so code that reaches the controller through it has to test
// it first, as the hint panel does.
Handle<QuestManager> QuestManager::ins;

// Registers the fields by name; the string is what outside data has to match, so renaming a member
// must leave its string alone. The private state (freeRoamLoaded_, questKey_, cutAway_) is not
// registered.
void QuestManager::describe(FieldList& fields) {
    fields.add("Player", Player);
    fields.add("C_Player", C_Player);
    // A list of records needs its own describer: the lambda runs on one QuestReqs at a time and
    // names the fields inside it.
    fields.addRecords("Quest", Quest, [](FieldList& f, QuestReqs& q) {
        f.add("Quest", q.Quest);
        f.add("QuestObjective", q.QuestObjective);
        f.add("EnemyKillInLevel", q.EnemyKillInLevel);
        f.add("EatsInLevel", q.EatsInLevel);
        f.add("CheckPointsInLevel", q.CheckPointsInLevel);
        f.add("FindTime", q.FindTime);
    });
    fields.add("currentQuest", currentQuest);
    fields.add("Enemies", Enemies);
    fields.add("FreeMode", FreeMode);
    fields.add("rend", rend);
    fields.add("P_BodyTex", P_BodyTex);
    fields.add("P_HairTex", P_HairTex);
    fields.add("Hats", Hats);
    fields.addRecords("MyArmor", MyArmor, [](FieldList& f, shop::ArmorSet& set) { f.add("armoreParts", set.armoreParts); });
    fields.add("CutScene", CutScene);
    fields.add("mapPnl", mapPnl);
    fields.add("mapScript", mapScript);
    fields.add("InstructionPanel", InstructionPanel);
    fields.add("InstructionalDiscription", InstructionalDiscription);
    fields.add("QuestPanel", QuestPanel);
    fields.add("QuestDiscription", QuestDiscription);
    fields.add("EatsPanel", EatsPanel);
    fields.add("EatCountText", EatCountText);
    fields.add("TargetPnl", TargetPnl);
    fields.add("TargetText", TargetText);
    fields.add("TimerPnl", TimerPnl);
    fields.add("timerText", timerText);
    fields.add("CurrentScore", CurrentScore);
    fields.add("SuccessPanel", SuccessPanel);
    fields.add("scoreOnSuccess", scoreOnSuccess);
    fields.add("QuestEndPanel", QuestEndPanel);
    fields.add("RateUsPanel", RateUsPanel);
    fields.add("FailurePanel", FailurePanel);
    fields.add("scoreOnFail", scoreOnFail);
    fields.add("YouDiedPnl", YouDiedPnl);
    fields.add("ScoreOnDead", ScoreOnDead);
    fields.add("RevivePanel", RevivePanel);
    fields.add("ResetTimePnl", ResetTimePnl);
    fields.add("pausePanel", pausePanel);
    fields.add("nativepnl", nativepnl);
    fields.add("MainCanvas", MainCanvas);
    fields.add("PopUpCanvas", PopUpCanvas);
    fields.add("IAPCanvas", IAPCanvas);
    fields.add("ExtraInfoPnl", ExtraInfoPnl);
    fields.add("TutorialPnl", TutorialPnl);
    fields.add("GameBtns", GameBtns);
    fields.add("MainCam", MainCam);
    fields.add("OtherCam", OtherCam);
    fields.add("FindParticles", FindParticles);
    fields.add("HeartParticles", HeartParticles);
    fields.add("companion", companion);
    fields.add("WolfKid", WolfKid);
    fields.add("status", status);
    fields.add("pauseBtn", pauseBtn);
    fields.add("resumeBtn", resumeBtn);
    fields.add("nextLevelBtn", nextLevelBtn);
    fields.add("FireBallAttackBtn", FireBallAttackBtn);
    fields.add("IceAttackBtn", IceAttackBtn);
    fields.add("DblRwrd", DblRwrd);
    fields.add("enemyDead", enemyDead);
    fields.add("EatCount", EatCount);
    fields.add("checkPoints", checkPoints);
    // Differs from "CurrentScore" above only in the case of its first letter: that one is the text
    // on screen, this one the number written into it.
    fields.add("currentScore", currentScore);
    fields.add("TimeLeft", TimeLeft);
    fields.add("pauseTime", pauseTime);
    fields.add("OkPressed", OkPressed);
    fields.add("isCompleted", isCompleted);
    fields.add("Failed", Failed);
    fields.add("isFreeModeActive", isFreeModeActive);
    fields.add("withFriends", withFriends);
    fields.add("withKid", withKid);
    fields.add("textureValue", textureValue);
    fields.add("ad", ad);
    fields.add("reward", reward);
}

// Every button-bound operation answers a message of the same name, so layout data can wire
// a button to the controller by name.
void QuestManager::listenToButtons() {
    onMessage("StartGame", [this] { StartGame(); });
    onMessage("NextQuest", [this] { NextQuest(); });
    onMessage("RetryQuest", [this] { RetryQuest(); });
    onMessage("ResetGame", [this] { ResetGame(); });
    onMessage("GotoHome", [this] { GotoHome(); });
    onMessage("Pause", [this] { Pause(); });
    onMessage("Resume", [this] { Resume(); });
    // The operation is a coroutine that waits, so it is handed to startRoutine instead of being
    // called like its neighbours.
    onMessage("pauseToResume", [this] { startRoutine(pauseToResume()); });
    onMessage(WaitForAnimationMessage, [this](const float seconds) { startRoutine(waitForAnimation(seconds)); });
    onMessage("destroy", [this] { destroy(); });
    onMessage("QuestPnlController", [this] { QuestPnlController(); });
    onMessage("GoToShop", [this] { GoToShop(); });
    onMessage("CloseShop", [this] { CloseShop(); });
    onMessage("EatAnAnimal", [this] { EatAnAnimal(); });
    onMessage("QuestFail", [this] { QuestFail(); });
    // The number chooses the way of paying: 0 is turned down with a log line, and anything else,
    // normally 1, goes on to the revive paid with coins.
    onMessage(RevivePlayerMessage, [this](const float withCoins) {
        // A free revive is the watched advert's to grant, never a button's.
        if (withCoins == 0.0f) {
            logDebug("QuestManager: a revive button sent RevivePlayer without 1 (pay with coins); nothing happens.");
            return;
        }
        RevivePlayer(true);
    });
    // The number arrives as a float and is cut to an int, so 2.0 becomes 2, the doubled reward.
    onMessage(WatchVideoMessage, [this](const float kind) { WatchVideoForReviveAndReward(static_cast<int>(kind)); });
}

// A key that was never stored reads as 0, which is valid for any list that is not empty. With 5
// entries, a stored 7 is logged and the fallback returned, while the 7 stays in the store. An
// empty list gives the fallback even for 0, and the fallback itself is not checked against count,
// so the caller has to pass one it can use.
int QuestManager::storedIndex(const char* key, const int count, const int fallback, const char* what) {
    const int stored = Prefs::getInt(key, 0);
    if (stored >= 0 && stored < count) return stored;
    logDebug(std::string("Stored \"") + key + "\" is " + std::to_string(stored) + ", but there are " +
             std::to_string(count) + " " + what + "; " + std::to_string(fallback) +
             " is used and the stored value is kept.");
    return fallback;
}

const QuestReqs* QuestManager::runningQuest() const {
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index. The
    // pointer returned refers into Quest itself, so it must not be held across a change to that
    // list.
    if (currentQuest < 0 || currentQuest >= static_cast<int>(Quest.size())) return nullptr;
    return &Quest[static_cast<std::size_t>(currentQuest)];
}

// Null has two causes here: C_Player lies outside the list, or the entry it picks is an empty
// handle. Callers treat both alike.
GameObject* QuestManager::activeAnimal() const {
    if (C_Player < 0 || C_Player >= static_cast<int>(Player.size())) return nullptr;
    return Player[static_cast<std::size_t>(C_Player)].get();
}

void QuestManager::GainExp(const int exp) {
    // Quest runs leave here at once, so callers may report every kill or meal without checking the
    // mode.
    if (!isFreeModeActive) return;
    GameObject* animal = activeAnimal();
    if (!animal) {
        logDebug("QuestManager: the active animal " + std::to_string(C_Player) + " is not one of its " +
                 std::to_string(Player.size()) + " Player entries; " + std::to_string(exp) + " experience is lost.");
        return;
    }
    // An animal without a StatusC gains nothing, and unlike a missing animal this is not logged.
    if (auto* s = animal->getComponent<combat::StatusC>()) s->gainEXP(exp);
}

}  // namespace apex::missions
