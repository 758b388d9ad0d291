// A death or a time-out first offers a way back (a revive for coins or an advert, or more
// time for an advert); only a declined offer fails the run and pays out its score. A
// completed quest can have its reward doubled for an advert.

#include <cmath>
#include <sstream>
#include <string>

#include "ads/AdsSequence.h"
#include "combat/StatusC.h"
#include "game/ProgressKeys.h"
#include "missions/QuestManager.h"
#include "missions/QuestScreen.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/store/Wallet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "player/GamePlay.h"

namespace apex::missions {

using screen::interactable;
using screen::show;
using screen::shown;
using screen::write;

namespace {

// A skill button made ready again: full and pressable.
void refill(Button& button) {
    auto* image = button.gameObject().getComponent<Image>();
    if (image && image->fillAmount() < 1.0f) {
        image->setFillAmount(1.0f);
        button.interactable = true;
    }
}

std::string decimal(const float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

void QuestManager::onEnable() {
    ads::AdsSequence::onRewardedVideoAdCompletedEvent.subscribe(*this, [this] { videoWatched(); });
}

void QuestManager::onDisable() { ads::AdsSequence::onRewardedVideoAdCompletedEvent.unsubscribe(*this); }

void QuestManager::QuestFail() {
    // Paid out once: a failed run stays failed, and a completed one cannot fail.
    if (Failed || isCompleted) return;
    if (shown(RevivePanel)) {
        show(RevivePanel, false);
        if (isFreeModeActive) {
            show(YouDiedPnl, true);
            write(ScoreOnDead, std::to_string(currentScore));
        } else {
            show(FailurePanel, true);
            write(scoreOnFail, std::to_string(currentScore));
        }
        show(nativepnl, true);
    } else if (!shown(ResetTimePnl)) {
        const QuestReqs* q = isFreeModeActive ? nullptr : runningQuest();
        const bool timedOut = q && q->FindTime > 0.0f && TimeLeft < 1.0f;
        show(timedOut ? ResetTimePnl : RevivePanel, true);
        show(FailurePanel, false);
        show(YouDiedPnl, false);
        TagPlayer(false);
        show(mapPnl, false);
        show(GameBtns, false);
        show(QuestPanel, false);
        return;
    } else {
        show(ResetTimePnl, false);
        show(FailurePanel, true);
        write(scoreOnFail, std::to_string(currentScore));
    }
    Failed = true;
    pauseTime = true;
    Wallet::add(keys::Coins, currentScore, "quest run failed");
}

void QuestManager::RevivePlayer(const bool useCash) {
    GameObject* animal = activeAnimal();
    combat::StatusC* s = animal ? animal->getComponent<combat::StatusC>() : nullptr;
    if (!s) {
        logDebug("QuestManager: the active animal has no status; it cannot be revived.");
        return;
    }
    float share = kAdvertReviveShare;
    if (useCash) {
        if (Wallet::balance(keys::Coins) < kRevivePrice) return;
        Wallet::add(keys::Coins, -kRevivePrice, "revive");
        share = kPaidReviveShare;
    }
    const int hp = static_cast<int>(std::floor(static_cast<float>(s->maxHealth) * share));
    const int mp = static_cast<int>(std::floor(static_cast<float>(s->maxMana) * share));
    animal->setActive(true);
    s->Heal(hp, mp);
    s->dead = false;
    TagPlayer(true);

    if (Button* fireBall = FireBallAttackBtn.get()) {
        fireBall->gameObject().setActive(false);
        refill(*fireBall);
    }
    if (isFreeModeActive) {
        if (Button* ice = IceAttackBtn.get()) {
            ice->gameObject().setActive(true);
            refill(*ice);
        }
        if (const auto* actions = animal->getComponentInChildren<player::GamePlay>(true); actions && actions->clan)
            actions->clan->interactable = true;
    }
    interactable(pauseBtn, true);
    show(RevivePanel, false);
    if (auto* animator = animal->getComponentInChildren<Animator>()) animator->setTrigger("Revive");
    show(GameBtns, true);
    show(mapPnl, true);
    // The clan may have felled the last quarry while the predator lay dead: that kill was
    // counted but could finish nothing then, and no later kill may come to finish it.
    CheckQuestProgress();
}

void QuestManager::WatchVideoForReviveAndReward(const int val) {
    ad = val;
    reward = true;
    ads::AdsSequence* adverts = ads::AdsSequence::instance;
    if (!adverts) {
        logDebug("QuestManager: there is no ad manager; the advert for reward " + std::to_string(val) + " cannot be shown.");
        return;
    }
    if (!adverts->NoInternet) adverts->ShowRewardedAds(kRewardedAdSlot);
}

Handle<GameObject> QuestManager::rewardPanel() const {
    switch (ad) {
        case 1: return RevivePanel;
        case 2: return SuccessPanel;
        case 3: return ResetTimePnl;
        default: return {};
    }
}

void QuestManager::videoWatched() {
    if (!reward) return;
    reward = false;
    // The reward belongs to the offer it was asked for; once that offer is gone (declined,
    // paid with coins, left) the advert pays nothing here.
    if (ad >= 1 && ad <= 3 && !shown(rewardPanel())) {
        logDebug("QuestManager: an advert for reward " + std::to_string(ad) +
                 " ended after its offer closed; nothing is granted.");
        return;
    }
    if (ad == 3) ResetTime();
    else if (ad == 2) DoubleReward();
    else if (ad == 1) RevivePlayer(false);
}

void QuestManager::DoubleReward() {
    Wallet::add(keys::Coins, currentScore, "quest reward doubled");
    currentScore *= 2;
    write(scoreOnSuccess, std::to_string(currentScore));
    if (DblRwrd) DblRwrd->gameObject().setActive(false);
}

void QuestManager::ResetTime() {
    TimeLeft += kMoreTimeSeconds;
    const QuestReqs* q = runningQuest();
    write(timerText, decimal(TimeLeft) + " : " + decimal(q ? q->FindTime : 0.0f));
    interactable(pauseBtn, true);
    pauseTime = false;
    show(ResetTimePnl, false);
    show(GameBtns, true);
    show(mapPnl, true);
    // What was done while the offer showed (a last mark reached as the clock ran out) counts now.
    CheckQuestProgress();
}

}  // namespace apex::missions
