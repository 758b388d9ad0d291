// A quest run from the start button to the reward: the countdown, the progress check, the
// completion sequence and its payout, the ways out of the scene, the pause menu, the quest
// tray, the in-game shop canvas and the tagging that lets enemies chase the player.

#include <cmath>
#include <string>

#include "ads/NativeAdScene.h"
#include "combat/StatusC.h"
#include "game/GameTags.h"
#include "game/ProgressKeys.h"
#include "missions/QuestManager.h"
#include "missions/QuestScreen.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/store/Prefs.h"
#include "platform/store/Wallet.h"
#include "platform/ui/Button.h"
#include "player/GamePlay.h"
#include "world/AIfriendC.h"
#include "world/AIsetC.h"

namespace apex::missions {

using screen::interactable;
using screen::show;
using screen::shown;
using screen::write;

namespace {

// Seconds between meeting the goals and the cut to the other camera.
constexpr float kCompletionDelay = 0.5f;
constexpr int kMateQuest = 6;  // its completion lingers on the pair

// Quests count from 0, so these are the eighth, ninth, thirteenth and fourteenth of the list.
bool cubJoins(const int quest) { return quest == 7 || quest == 8 || quest == 12 || quest == 13; }

void unfreezeAllies(GameObject& group) {
    for (world::AIfriendC* ally : group.getComponentsInChildren<world::AIfriendC>(true)) ally->freeze = false;
}

}  // namespace

// Negative time is clamped to 0 and fractions are dropped. 65.9 s gives 1 minute and 5 seconds; as
// 5 is a single digit the separator becomes ":0" and the text "01:05".
std::string QuestManager::timerTextFor(const float timeLeft) {
    const float t = timeLeft > 0.0f ? timeLeft : 0.0f;
    const int minutes = static_cast<int>(std::floor(t / 60.0f));
    const int seconds = static_cast<int>(std::floor(std::fmod(t, 60.0f)));
    return "0" + std::to_string(minutes) + (seconds <= 9 ? ":0" : ":") + std::to_string(seconds);
}

std::string QuestManager::counterText(const int count, const int target) {
    return std::to_string(count) + " - " + std::to_string(target);
}

// Leaves the briefing and opens the run. The panels and the time limit are set up first, because
// the progress check at the end writes only to counters that are already showing and requires
// TimeLeft above 0.
void QuestManager::StartGame() {
    show(InstructionPanel, false);
    show(QuestPanel, true);
    if (isFreeModeActive) {
        show(FreeMode, true);
        write(QuestDiscription, kFreeRoamObjective);
    } else if (const QuestReqs* q = runningQuest()) {
        show(q->Quest, true);
        write(QuestDiscription, q->QuestObjective);
        show(TargetPnl, q->CheckPointsInLevel > 0);
        show(EatsPanel, q->EatsInLevel > 0);
        // Only a timed quest replaces TimeLeft and releases pauseTime. An untimed one keeps the
        // default of 30 with the clock stopped, which satisfies the time condition of the progress
        // check.
        if (q->FindTime > 0.0f) {
            TimeLeft = q->FindTime;
            write(timerText, timerTextFor(TimeLeft));
            show(TimerPnl, true);
            pauseTime = false;
        }
        if (ExtraInfoPnl && currentQuest >= 1 && currentQuest <= 4) show(ExtraInfoPnl, true);
        if (cubJoins(currentQuest) && WolfKid) {
            show(WolfKid, true);
            // The cub appears at its master's position, so it starts the quest beside the animal
            // it follows. Without a master it stays where the scene put it.
            if (const auto* ally = WolfKid->getComponent<world::AIfriendC>(); ally && ally->master)
                WolfKid->transform().setPosition(ally->master->transform().position());
        }
    }
    unframeBriefing();
    show(OtherCam, false);
    show(mapPnl, true);
    TagPlayer(true);
    show(MainCam, true);
    show(GameBtns, true);
    OkPressed = true;
    interactable(pauseBtn, true);
    // Fills in the counters at once, for example "0 - 5", and lets a quest whose counts are all 0
    // finish without waiting for an event.
    CheckQuestProgress();
}

void QuestManager::update() {
    if (isFreeModeActive || !OkPressed || pauseTime || TimeLeft <= 0.0f) return;
    // A run that completed or failed has nothing left to count down.
    if (isCompleted || Failed) return;
    const QuestReqs* q = runningQuest();
    // The clock runs only in a quest that has both checkpoints and a time limit, and only while
    // the timer panel is visible.
    if (!q || q->CheckPointsInLevel < 1 || q->FindTime <= 0.0f || !shown(TimerPnl)) return;
    TimeLeft -= Time::deltaTime();
    write(timerText, timerTextFor(TimeLeft));
    // Rounding down ends the run as soon as less than one whole second is left: at 0.9 the floor
    // is 0. A limit of 30 s therefore expires just after 29 s. TimeLeft and pauseTime are set
    // before QuestFail, so the guard at the top keeps later frames from failing the quest again.
    if (std::floor(TimeLeft) <= 0.0f) {
        TimeLeft = 0.0f;
        pauseTime = true;
        write(timerText, "00 : 00");
        QuestFail();
    }
}

// Called whenever progress may have changed. The score is written in every mode, but free roam, or
// a Tutorial1 value of 0, stops before any goal is compared. All goals must hold together: 3 of 3
// kills with 1 of 2 meals is not enough.
void QuestManager::CheckQuestProgress() {
    write(CurrentScore, std::to_string(currentScore));
    if (isFreeModeActive || Prefs::getInt(keys::Tutorial1.name, keys::Tutorial1.absent) == 0) return;
    const QuestReqs* q = runningQuest();
    if (!q) return;
    if (shown(TargetPnl)) write(TargetText, counterText(checkPoints, q->CheckPointsInLevel));
    if (shown(EatsPanel)) write(EatCountText, counterText(EatCount, q->EatsInLevel));
    const bool met = enemyDead >= q->EnemyKillInLevel && EatCount >= q->EatsInLevel && TimeLeft > 0.0f &&
                     checkPoints >= q->CheckPointsInLevel;
    // A dead player, or one looking at the revive or more-time offer, finishes nothing.
    const bool playerDown = offerShowing() || (status && status->dead);
    if (met && !Failed && !playerDown) startRoutine(wait(kCompletionDelay));
}

bool QuestManager::offerShowing() const { return shown(RevivePanel) || shown(ResetTimePnl); }

// Plays the completion in steps: controls away, a short delay, the cut to the other camera, then
// the payout. From goal to payout it takes 0.5 + 1.5 = 2 s, or 0.5 + 6 = 6.5 s for the mate quest.
Routine QuestManager::wait(const float x) {
    show(GameBtns, false);
    show(mapPnl, false);
    if (isCompleted) co_return;
    // Set before the first wait, so when several progress checks start this routine, only the
    // first gets past the test above and the reward is paid once.
    isCompleted = true;
    pauseTime = true;
    TagPlayer(false);
    // Qualified because the member function of the same name would otherwise be found first.
    co_await apex::wait(x);
    show(MainCam, false);
    show(EatsPanel, false);
    show(TargetPnl, false);
    show(TimerPnl, false);
    show(OtherCam, true);
    co_await apex::wait(currentQuest == kMateQuest ? 6.0 : 1.5);
    if (const QuestReqs* q = runningQuest()) show(q->Quest, false);
    QuestCompleted();
}

void QuestManager::QuestCompleted() {
    const int n = static_cast<int>(Quest.size());
    if (currentQuest < n - 1) {
        interactable(pauseBtn, false);
        // Index 0 needs its own test since 0 % 3 is 0. Quests 3, 6, 9 and so on ask for a rating;
        // the others show the success panel.
        if (currentQuest == 0 || currentQuest % 3 != 0) {
            show(SuccessPanel, true);
            show(nativepnl, true);
        } else {
            show(RateUsPanel, true);
        }
        // The bonus is added to the score gathered during the run and the sum is paid, so the
        // amount on screen equals the coins received.
        currentScore += Random::range(100, 300);
        Input::setPointerLocked(false);
        Wallet::add(keys::Coins, currentScore, "quest " + std::to_string(currentQuest) + " completed");
        write(scoreOnSuccess, std::to_string(currentScore));
        return;
    }
    show(QuestEndPanel, true);
    // Kept because currentQuest is cleared before the wallet entry names the quest.
    const int finished = currentQuest;
    // Only in memory: the stored quest moves on with the next or reset button.
    currentQuest = 0;
    currentScore += kLastQuestBonus;
    Wallet::add(keys::Coins, currentScore, "last quest " + std::to_string(finished) + " completed");
    write(scoreOnSuccess, std::to_string(currentScore));
    Input::setPointerLocked(false);
}

// Uses the active scene's own name, so the same call restarts whichever world the controller is
// in.
void QuestManager::reloadActiveScene() const {
    Engine& engine = Engine::current();
    engine.loadScene(engine.activeScene().name);
}

void QuestManager::releaseNativeAdvert() {
    if (ads::NativeAdScene::ins) ads::NativeAdScene::ins->Dispose();
}

void QuestManager::NextQuest() {
    OkPressed = false;
    currentQuest += 1;
    show(SuccessPanel, false);
    Time::setTimeScale(1.0f);
    // Has to be stored before the reload, since the new controller starts from its defaults and
    // knows only what was saved. Finishing quest 4 stores 5.
    Prefs::setInt(questKey_, currentQuest);
    reloadActiveScene();
    show(nativepnl, false);
    releaseNativeAdvert();
}

// The stored quest index is left alone, so the same quest comes up again; free roam saves its
// character first because the reload discards the scene.
void QuestManager::RetryQuest() {
    if (isFreeModeActive) saveData();
    reloadActiveScene();
    show(nativepnl, false);
    releaseNativeAdvert();
}

void QuestManager::ResetGame() {
    Prefs::setInt(questKey_, 0);
    reloadActiveScene();
}

void QuestManager::GotoHome() {
    // The pause menu leaves the time scale at 0, which would otherwise carry over into the main
    // menu.
    Time::setTimeScale(1.0f);
    if (isFreeModeActive) saveData();
    show(FailurePanel, false);
    show(SuccessPanel, false);
    show(YouDiedPnl, false);
    loadScene("MainMenu");
    show(nativepnl, false);
    releaseNativeAdvert();
}

void QuestManager::Pause() {
    show(pausePanel, true);
    interactable(pauseBtn, false);
    show(mapPnl, false);
    show(GameBtns, false);
    show(nativepnl, true);
    Time::setTimeScale(0.0f);
}

void QuestManager::Resume() {
    Time::setTimeScale(1.0f);
    show(mapPnl, true);
    show(GameBtns, true);
    interactable(pauseBtn, true);
    show(pausePanel, false);
    show(nativepnl, false);
    releaseNativeAdvert();
}

Routine QuestManager::pauseToResume() {
    co_await apex::wait(1.0);
    show(GameBtns, true);
    interactable(pauseBtn, true);
    show(pausePanel, false);
}

// The panels are looked at after the wait, not before it. If the pause panel was closed meanwhile,
// time is not stopped and its button stays as it was.
Routine QuestManager::waitForAnimation(const float x) {
    co_await apex::wait(x);
    if (shown(pausePanel)) {
        interactable(resumeBtn, true);
        Time::setTimeScale(0.0f);
    }
    if (shown(SuccessPanel)) interactable(nextLevelBtn, true);
}

void QuestManager::destroy() {
    show(nativepnl, false);
    releaseNativeAdvert();
}

void QuestManager::QuestPnlController() {
    if (!QuestPanel) return;
    if (auto* animator = QuestPanel->getComponent<Animator>()) animator->setBool("Open", !animator->getBool("Open"));
}

// Untagging the animal keeps enemies from chasing it while the shop covers the game.
void QuestManager::GoToShop() {
    show(MainCanvas, false);
    show(PopUpCanvas, false);
    show(IAPCanvas, true);
    show(mapPnl, false);
    if (const GameObject* animal = activeAnimal(); animal && animal->activeInHierarchy()) TagPlayer(false);
}

void QuestManager::CloseShop() {
    show(MainCanvas, true);
    show(PopUpCanvas, true);
    show(IAPCanvas, false);
    // Behind a result or revive panel the run is not in play, so the map stays hidden and the
    // animal untagged. The canvases are switched on first because shown() also requires a panel's
    // parents to be active.
    if (shown(FailurePanel) || shown(SuccessPanel) || shown(RevivePanel)) return;
    show(mapPnl, true);
    if (const GameObject* animal = activeAnimal(); animal && animal->activeInHierarchy()) TagPlayer(true);
}

// Switches the animal between prey and ignored, and takes its allies along. Hiding records in
// withFriends and withKid who was visible, and tagging again brings back just those. A second call
// with false finds them already hidden and leaves the flags set, so repeated calls do no harm.
void QuestManager::TagPlayer(const bool val) {
    GameObject* animal = activeAnimal();
    if (val) {
        if (animal) animal->setTag(game::tags::Player);
        if (withFriends && companion) {
            show(companion, true);
            unfreezeAllies(*companion);
        }
        if (!isFreeModeActive && withKid && WolfKid) {
            show(WolfKid, true);
            unfreezeAllies(*WolfKid);
        }
        return;
    }
    if (animal) animal->setTag(game::tags::Untagged);
    // A new tag does not change a target an enemy already holds, so chases under way are ended
    // here one by one.
    for (GameObject* enemy : findAllWithTag(game::tags::Enemy))
        if (auto* ai = enemy->getComponent<world::AIsetC>()) ai->followTarget.reset();
    if (shown(companion)) {
        withFriends = true;
        show(companion, false);
    }
    if (!isFreeModeActive && shown(WolfKid)) {
        withKid = true;
        show(WolfKid, false);
    }
}

void QuestManager::EatAnAnimal() {
    GameObject* animal = activeAnimal();
    // The predator actions may sit on a child object, so the whole animal is searched. A missing
    // animal and missing actions end in the same log line.
    player::GamePlay* actions = animal ? animal->getComponentInChildren<player::GamePlay>(true) : nullptr;
    if (!actions) {
        logDebug("QuestManager: the active animal has no predator actions; the meal cannot start.");
        return;
    }
    actions->StartEating(false);
}

}  // namespace apex::missions
