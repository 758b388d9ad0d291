// Death and time-out: the offer first, the failure and its payout on a decline, the revive,
// and the three advert rewards with the panels that asked for them.

#include "QuestWorld.h"

namespace apex::test {
namespace {

class QuestFailure : public QuestWorld {
protected:
    // A quest run with something left to do, the player dead and the revive offer showing.
    missions::QuestManager& deadIn(const int quest, const int score = 0) {
        quests[static_cast<std::size_t>(quest)].kills = 5;
        missions::QuestManager& q = play(quest);
        q.currentScore = score;
        frames();
        killPlayer();
        return q;
    }
};

TEST_F(QuestFailure, ThePlayersDeathOffersARevive) {
    missions::QuestManager& q = deadIn(2);
    EXPECT_TRUE(player().dead);
    EXPECT_TRUE(shown("MainCanvas/RevivePanel"));
    EXPECT_FALSE(shown("MainCanvas/ResetTimePnl"));
    EXPECT_FALSE(shown("MainCanvas/GameBtns"));
    EXPECT_FALSE(shown("MainCanvas/QuestPanel"));
    EXPECT_TRUE(at("Wolf")->compareTag("Untagged"));
    EXPECT_FALSE(q.Failed);
    EXPECT_EQ(coins(), 0);
}

TEST_F(QuestFailure, APaidReviveCostsAThousandAndRestoresSeventyPercent) {
    struct Case {
        int coins;
        bool revived;
    };
    for (const Case c : {Case{1500, true}, Case{999, false}}) {
        SCOPED_TRACE(c.coins);
        Wallet::set("coins", c.coins);
        missions::QuestManager& q = deadIn(2);
        player().mana = 0.0f;
        q.RevivePlayer(true);
        const combat::StatusC& s = player();
        EXPECT_EQ(coins(), c.revived ? c.coins - 1000 : c.coins);
        EXPECT_EQ(s.dead, !c.revived);
        EXPECT_EQ(shown("MainCanvas/RevivePanel"), !c.revived);
        if (!c.revived) continue;
        EXPECT_EQ(s.maxHealth, 112);  // the scene's 105, strengthened for quest 2
        EXPECT_EQ(s.health, 78);      // 70 % of 112, rounded down
        EXPECT_EQ(s.mana, 70.0f);
        EXPECT_TRUE(at("Wolf")->getComponent<Animator>()->isTriggerSet("Revive"));
        EXPECT_TRUE(at("Wolf")->compareTag("Player"));
        EXPECT_TRUE(shown("MainCanvas/GameBtns"));
        EXPECT_TRUE(q.pauseBtn->interactable);
        EXPECT_FALSE(shown("MainCanvas/QuestPanel"));
    }
}

TEST_F(QuestFailure, DecliningTheRevivePaysTheScoreOnceAndFailsForGood) {
    missions::QuestManager& q = deadIn(2, 300);
    q.QuestFail();
    EXPECT_TRUE(q.Failed);
    EXPECT_TRUE(shown("MainCanvas/FailurePanel"));
    EXPECT_TRUE(shown("MainCanvas/nativepnl"));
    EXPECT_EQ(text("MainCanvas/FailurePanel/scoreOnFail"), "300");
    EXPECT_EQ(coins(), 300);
    q.QuestFail();
    q.enemyDead = 5;
    q.CheckQuestProgress();
    seconds(3.0);
    EXPECT_EQ(coins(), 300);
    EXPECT_FALSE(q.isCompleted) << "a failed run never completes";
}

TEST_F(QuestFailure, ARunThatFailedDuringItsCountdownPaysOnce) {
    quests[2] = {5, 0, 1, 5.0f};
    missions::QuestManager& q = play(2);
    q.currentScore = 200;
    frames();
    killPlayer();
    q.QuestFail();  // declined the revive with time still left
    EXPECT_EQ(coins(), 200);
    seconds(8.0);  // past the old time limit
    EXPECT_FALSE(shown("MainCanvas/ResetTimePnl"));
    q.QuestFail();
    EXPECT_EQ(coins(), 200);
}

TEST_F(QuestFailure, ATimeOutOffersMoreTimeAndAWatchedAdvertGivesSixtySeconds) {
    quests[2] = {5, 0, 1, 3.0f};
    missions::QuestManager& q = play(2);
    seconds(3.1);
    EXPECT_EQ(q.TimeLeft, 0.0f);
    EXPECT_EQ(text("MainCanvas/TimerPnl/timerText"), "00 : 00");
    EXPECT_TRUE(shown("MainCanvas/ResetTimePnl"));
    EXPECT_FALSE(shown("MainCanvas/RevivePanel"));
    EXPECT_TRUE(q.pauseTime);

    q.WatchVideoForReviveAndReward(3);
    completeAdvert();
    EXPECT_EQ(q.TimeLeft, 60.0f);
    EXPECT_EQ(text("MainCanvas/TimerPnl/timerText"), "60 : 3");
    EXPECT_FALSE(shown("MainCanvas/ResetTimePnl"));
    EXPECT_TRUE(shown("MainCanvas/GameBtns"));
    EXPECT_TRUE(at("Wolf")->compareTag("Untagged")) << "the player stays hidden until something tags it";
    seconds(1.0);
    EXPECT_EQ(text("MainCanvas/TimerPnl/timerText"), "00:59");

    // Then the quest can still be won.
    q.enemyDead = 5;
    q.checkPoints = 1;
    q.CheckQuestProgress();
    finishCompletion();
    EXPECT_TRUE(shown("MainCanvas/SuccessPanel"));
    EXPECT_FALSE(q.Failed);
}

TEST_F(QuestFailure, DecliningMoreTimeFailsAndPaysOnce) {
    quests[2] = {5, 0, 1, 2.0f};
    missions::QuestManager& q = play(2);
    q.currentScore = 120;
    seconds(2.5);
    q.WatchVideoForReviveAndReward(3);
    q.QuestFail();
    completeAdvert();  // it ended after the player turned the offer down
    EXPECT_EQ(q.TimeLeft, 0.0f);
    EXPECT_TRUE(shown("MainCanvas/FailurePanel"));
    EXPECT_FALSE(shown("MainCanvas/ResetTimePnl"));
    q.QuestFail();
    seconds(2.0);
    EXPECT_EQ(coins(), 120);
}

TEST_F(QuestFailure, ATimeOutDuringTheCompletionIsIgnored) {
    quests[2] = {1, 0, 1, 2.0f};
    missions::QuestManager& q = play(2);
    seconds(0.5);
    q.enemyDead = 1;
    q.checkPoints = 1;
    q.CheckQuestProgress();
    seconds(1.5);  // the old limit passes inside the completion sequence
    EXPECT_FALSE(shown("MainCanvas/ResetTimePnl"));
    finishCompletion();
    EXPECT_TRUE(shown("MainCanvas/SuccessPanel"));
    EXPECT_FALSE(q.Failed);
}

// A kill landing while the offer shows (the clan fells the last quarry, a projectile, a
// bleeding enemy) finishes nothing then; the revive or the minute more finishes it, with no
// further kill needed.
TEST_F(QuestFailure, WhatIsMetWhileTheReviveOrMoreTimeOfferShowsCompletesOnceThePlayIsBack) {
    for (const bool timedOut : {false, true}) {
        SCOPED_TRACE(timedOut ? "more time" : "revive");
        missions::QuestManager* q = nullptr;
        if (timedOut) {
            quests[2] = {5, 0, 1, 2.0f};
            q = &play(2);
            seconds(2.5);
            q->checkPoints = 1;
        } else {
            q = &deadIn(2);
        }
        q->enemyDead = 5;
        q->CheckQuestProgress();
        seconds(3.0);
        EXPECT_FALSE(q->isCompleted);
        EXPECT_FALSE(shown("MainCanvas/SuccessPanel"));
        if (timedOut) {
            q->WatchVideoForReviveAndReward(3);
            completeAdvert();
        } else {
            q->RevivePlayer(false);
        }
        EXPECT_TRUE(q->isCompleted) << "once the play is back, the met objective completes";
        finishCompletion();
        EXPECT_TRUE(shown("MainCanvas/SuccessPanel"));
    }
}

TEST_F(QuestFailure, TheDeathOfAPlayerWhoseQuestIsCompleteOffersNothing) {
    missions::QuestManager& q = play(2);  // counts 0: completing
    killPlayer();
    EXPECT_FALSE(shown("MainCanvas/RevivePanel"));
    finishCompletion();
    EXPECT_TRUE(shown("MainCanvas/SuccessPanel"));
    EXPECT_FALSE(q.Failed);
}

TEST_F(QuestFailure, AnAdvertPaysOnlyTheOfferThatStillShows) {
    // Revive for an advert: 40 %.
    missions::QuestManager& q = deadIn(2);
    q.WatchVideoForReviveAndReward(1);
    completeAdvert();
    EXPECT_FALSE(player().dead);
    EXPECT_EQ(player().health, 44);  // 40 % of 112, rounded down

    // Asked for, then the revive was declined: the late advert grants nothing.
    missions::QuestManager& declined = deadIn(2);
    declined.WatchVideoForReviveAndReward(1);
    declined.QuestFail();
    completeAdvert();
    EXPECT_TRUE(player().dead);
    EXPECT_FALSE(declined.reward);

    // An advert someone else asked for (more rages) pays nothing here.
    missions::QuestManager& other = deadIn(2);
    completeAdvert();
    EXPECT_TRUE(player().dead);
    EXPECT_TRUE(shown("MainCanvas/RevivePanel"));
    EXPECT_FALSE(other.reward);
}

TEST_F(QuestFailure, TheRewardIsDoubledOnceForAnAdvert) {
    missions::QuestManager& q = play(4);
    finishCompletion();
    const int paid = coins();
    q.WatchVideoForReviveAndReward(2);
    completeAdvert();
    EXPECT_EQ(coins(), 2 * paid);
    EXPECT_EQ(text("MainCanvas/SuccessPanel/scoreOnSuccess"), std::to_string(2 * paid));
    EXPECT_FALSE(shown("MainCanvas/SuccessPanel/DblRwrd"));

    // Off the success screen, a doubling advert is dropped.
    q.WatchVideoForReviveAndReward(2);
    q.SuccessPanel->setActive(false);
    completeAdvert();
    EXPECT_EQ(coins(), 2 * paid);
}

TEST_F(QuestFailure, TheControllerHearsAdvertsOnlyWhileEnabled) {
    missions::QuestManager& q = open(2);
    EXPECT_TRUE(ads::AdsSequence::onRewardedVideoAdCompletedEvent.isSubscribed(q));
    q.setEnabled(false);
    EXPECT_FALSE(ads::AdsSequence::onRewardedVideoAdCompletedEvent.isSubscribed(q));
}

}  // namespace
}  // namespace apex::test
