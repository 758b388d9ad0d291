#include "missions/QuestManager.h"

#include <string>

#include "combat/StatusC.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/kit/MinimapCamera.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace apex::missions {

Handle<QuestManager> QuestManager::ins;

void QuestManager::describe(FieldList& fields) {
    fields.add("Player", Player);
    fields.add("C_Player", C_Player);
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

// The opening sequence, the run and the failure offers come with their own files; until
// then the controller publishes itself and keeps the counters.
void QuestManager::awake() { ins = this; }
void QuestManager::onEnable() {}
void QuestManager::onDisable() {}
void QuestManager::update() {}

const QuestReqs* QuestManager::runningQuest() const {
    if (currentQuest < 0 || currentQuest >= static_cast<int>(Quest.size())) return nullptr;
    return &Quest[static_cast<std::size_t>(currentQuest)];
}

GameObject* QuestManager::activeAnimal() const {
    if (C_Player < 0 || C_Player >= static_cast<int>(Player.size())) return nullptr;
    return Player[static_cast<std::size_t>(C_Player)].get();
}

void QuestManager::GainExp(const int exp) {
    if (!isFreeModeActive) return;
    GameObject* animal = activeAnimal();
    if (!animal) {
        logDebug("QuestManager: the active animal " + std::to_string(C_Player) + " is not one of its " +
                 std::to_string(Player.size()) + " Player entries; " + std::to_string(exp) + " experience is lost.");
        return;
    }
    if (auto* s = animal->getComponent<combat::StatusC>()) s->gainEXP(exp);
}

}  // namespace apex::missions
