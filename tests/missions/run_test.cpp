// A quest run: the start, the countdown, the progress check, completion and its payout,
// the ways out, pause, tagging and the button messages.

#include "QuestWorld.h"
#include "ads/NativeAdScene.h"
#include "player/GamePlay.h"
#include "world/AIfriendC.h"
#include "world/AIsetC.h"

namespace apex::test {
namespace {

using missions::QuestManager;

class QuestRun : public QuestWorld {};

TEST(QuestTexts, TimerAndCounter) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Whole minutes follow a fixed leading zero, so 600 seconds reads "010:00", while the seconds
    // are padded to two digits. Fractions are dropped, not rounded: 59.99 stays at 59.
    for (const Case c : {Case{95.0f, "01:35"}, Case{65.0f, "01:05"}, Case{600.0f, "010:00"}, Case{9.5f, "00:09"},
                         Case{59.99f, "00:59"}, Case{0.0f, "00:00"}})
        EXPECT_EQ(QuestManager::timerTextFor(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(QuestManager::counterText(2, 5), "2 - 5");
}

TEST_F(QuestRun, StartReleasesThePlayerOntoTheQuest) {
    // The values are kills, eats, checkpoints, seconds and objective. The checkpoints appear as "0
    // - 3" on the target panel, the eats as "0 - 2", and 95 seconds as "01:35".
    quests[7] = {1, 2, 3, 95.0f, "Find the cub"};
    GameObject* kid = nullptr;
    missions::QuestManager& q = open(7);
    kid = q.WolfKid.get();
    // The cub gets the player as its master before the start, which then shows it at the player's
    // own position.
    kid->addComponent<world::AIfriendC>().master = q.Player[0];
    q.StartGame();
    EXPECT_FALSE(shown("MainCanvas/InstructionPanel"));
    EXPECT_TRUE(shown("Quest7"));
    EXPECT_EQ(text("MainCanvas/QuestPanel/QuestDiscription"), "Find the cub");
    EXPECT_TRUE(shown("MainCanvas/TargetPnl"));
    EXPECT_TRUE(shown("MainCanvas/EatsPanel"));
    EXPECT_EQ(text("MainCanvas/TargetPnl/TargetText"), "0 - 3");
    EXPECT_EQ(text("MainCanvas/EatsPanel/EatCountText"), "0 - 2");
    EXPECT_EQ(text("MainCanvas/TimerPnl/timerText"), "01:35");
    EXPECT_FALSE(q.pauseTime);
    EXPECT_TRUE(shown("WolfKid"));
    EXPECT_EQ(kid->transform().position(), at("Wolf")->transform().position());
    EXPECT_TRUE(at("Wolf")->compareTag("Player"));
    EXPECT_TRUE(shown("MainCam"));
    EXPECT_FALSE(shown("OtherCam"));
    EXPECT_TRUE(shown("MainCanvas/mapPnl"));
    EXPECT_TRUE(q.pauseBtn->interactable);
    EXPECT_FALSE(shown("MainCanvas/ExtraInfoPnl")) << "hints show in quests 1 to 4 only";
}

TEST_F(QuestRun, TheCountdownRunsOnlyInTimedCheckpointQuestsAndHoldsInPause) {
    // Quest 2 has one checkpoint and so counts down; quest 4 has the same 95 seconds but just a
    // kill, so its clock must stand still.
    quests[2] = {0, 0, 1, 95.0f};
    quests[4] = {1, 0, 0, 95.0f};
    missions::QuestManager& q = play(2);
    // 95 less 9.5 leaves 85.5 seconds, shown as "01:25" with the half dropped.
    seconds(9.5);
    EXPECT_NEAR(q.TimeLeft, 85.5f, 0.05f);
    EXPECT_EQ(text("MainCanvas/TimerPnl/timerText"), "01:25");
    q.Pause();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Five seconds in pause cost nothing, so one second after resuming the clock reads 84.5 and
    // not 79.5.
    seconds(5.0);
    EXPECT_NEAR(q.TimeLeft, 85.5f, 0.05f);
    q.Resume();
    seconds(1.0);
    EXPECT_NEAR(q.TimeLeft, 84.5f, 0.05f);

    // Without checkpoints the timer shows its start and never moves.
    missions::QuestManager& untimed = play(4);
    seconds(3.0);
    EXPECT_EQ(untimed.TimeLeft, 95.0f);
    EXPECT_EQ(text("MainCanvas/TimerPnl/timerText"), "01:35");
}

TEST_F(QuestRun, CompletionPaysTheScoreAndABonusOnceAndShowsItsPanel) {
    struct Case {
        int quest;
        bool success;  // else the rate-us panel
    };
    // Quests 3 and 24 end on the rate-us panel; 4 and 25, right after them, show that the next
    // quest goes back to the success panel.
    for (const Case c : {Case{0, true}, Case{3, false}, Case{4, true}, Case{24, false}, Case{25, true}}) {
        SCOPED_TRACE(c.quest);
        // Coins carry over from one case to the next, so each payout is measured as a difference.
        const int before = coins();
        missions::QuestManager& q = play(c.quest);  // every count 0: met at the start
        EXPECT_TRUE(q.isCompleted);
        EXPECT_FALSE(shown("MainCanvas/GameBtns"));
        // The look at the animal comes first: the cut-away camera is on while the result panel
        // still waits.
        seconds(0.6);
        EXPECT_TRUE(shown("OtherCam"));
        EXPECT_FALSE(shown("MainCanvas/SuccessPanel"));
        finishCompletion();
        EXPECT_EQ(shown("MainCanvas/SuccessPanel"), c.success);
        EXPECT_EQ(shown("MainCanvas/nativepnl"), c.success);
        EXPECT_EQ(shown("MainCanvas/RateUsPanel"), !c.success);
        EXPECT_FALSE(shown("Quest" + std::to_string(c.quest)));
        // The bonus is random, so the score is held to a range of 100 to 299, and the wallet must
        // then have grown by exactly that score.
        EXPECT_GE(q.currentScore, 100);
        EXPECT_LT(q.currentScore, 300);
        EXPECT_EQ(coins() - before, q.currentScore);
        EXPECT_EQ(text("MainCanvas/SuccessPanel/scoreOnSuccess"), std::to_string(q.currentScore));
    }
}

TEST_F(QuestRun, TwoKillsInOneFrameStartOneCompletion) {
    quests[5].kills = 2;
    missions::QuestManager& q = play(5);
    // With 200 already scored, one payout lands between 300 and 499, while two of that size would
    // come to at least 600.
    q.currentScore = 200;
    q.enemyDead = 2;
    q.CheckQuestProgress();
    q.enemyDead = 3;
    q.CheckQuestProgress();
    finishCompletion();
    // Waiting a second time gives a wrongly started second completion the time to pay out and be
    // caught.
    finishCompletion();
    EXPECT_GE(coins(), 300);
    EXPECT_LT(coins(), 500);
    int payouts = 0;
    // Each comparison adds 0 or 1, so the sum is the number of ledger entries whose reason
    // mentions completion.
    for (const LedgerEntry& e : Wallet::ledger()) payouts += e.reason.find("completed") != std::string::npos;
    EXPECT_EQ(payouts, 1);
}

TEST_F(QuestRun, EnemyDeathsAreCountedThenCheckedSoTheLastKillCompletes) {
    quests[0].kills = 2;
    missions::QuestManager& q = play(0);
    for (const char* name : {"Hare", "Fox"}) {
        GameObject& o = GameObject::create(name);
        o.setTag("Enemy");
        auto& s = o.addComponent<combat::StatusC>();
        s.maxHealth = s.health = 10;
    }
    frames();
    at("Hare")->getComponent<combat::StatusC>()->OnDamage(50, 0);
    // The hare is already dead from 50 damage against 10 health; calling Death again must not
    // count it twice.
    at("Hare")->getComponent<combat::StatusC>()->Death();
    EXPECT_EQ(q.enemyDead, 1);
    EXPECT_FALSE(q.isCompleted);
    // The count and the check both happen within this call: if the check came first it would see
    // one kill and leave the quest open.
    at("Fox")->getComponent<combat::StatusC>()->OnDamage(50, 0);
    EXPECT_EQ(q.enemyDead, 2);
    EXPECT_TRUE(q.isCompleted);
}

TEST_F(QuestRun, TheLastQuestPaysAThousandMoreAndLeavesTheStoredQuestForTheNextButton) {
    missions::QuestManager& q = play(26);
    // The quest is already met when play returns, but the payout comes later, so setting the score
    // to 0 here still leaves exactly the extra thousand to be paid.
    q.currentScore = 0;
    finishCompletion();
    EXPECT_EQ(coins(), 1000) << "no random bonus on the last quest";
    EXPECT_TRUE(shown("MainCanvas/QuestEndPanel"));
    EXPECT_FALSE(shown("MainCanvas/SuccessPanel"));
    // The manager goes back to quest 0 while the key stays at 26. The next button then moves on
    // from 0 and stores 1.
    EXPECT_EQ(q.currentQuest, 0);
    EXPECT_EQ(Prefs::getInt("CurrentQuest"), 26);
    q.NextQuest();
    EXPECT_EQ(Prefs::getInt("CurrentQuest"), 1);
    frames();
    EXPECT_TRUE(shown("CutScene0")) << "the scene reloaded into quest 1's cut scene";
}

TEST_F(QuestRun, NextRetryResetAndHomeLeaveTheScene) {
    quests[4].kills = 1;
    missions::QuestManager& q = play(4);
    // The id is kept because the retry replaces the manager. After the frames q belongs to the old
    // scene, so later lines ask qm() again.
    const ObjectId first = q.id();
    q.RetryQuest();
    frames();
    EXPECT_NE(qm().id(), first);
    EXPECT_EQ(qm().currentQuest, 4);
    qm().ResetGame();
    EXPECT_EQ(Prefs::getInt("CurrentQuest"), 0);
    frames();
    EXPECT_EQ(qm().currentQuest, 0);
    // Leaving while paused must set the time scale back to 1, or the menu would open frozen.
    Time::setTimeScale(0.0f);
    qm().GotoHome();
    frames();
    EXPECT_EQ(engine->activeScene().name, "MainMenu");
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(QuestRun, PauseMenuTimersWaitOnGameTime) {
    quests[2].kills = 1;
    missions::QuestManager& q = play(2);
    // Switched off by hand so that the wait can be seen to switch it on again.
    q.resumeBtn->interactable = false;
    q.Pause();
    EXPECT_TRUE(shown("MainCanvas/pausePanel"));
    EXPECT_FALSE(q.pauseBtn->interactable);
    EXPECT_FALSE(shown("MainCanvas/GameBtns"));
    Time::setTimeScale(1.0f);  // the pause menu's own animation runs at full speed
    // After half a second of game time the routine enables the resume button and stops the clock
    // again, which is why the scale was raised to 1 just before.
    q.startRoutine(q.waitForAnimation(0.5f));
    seconds(0.6);
    EXPECT_TRUE(q.resumeBtn->interactable);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    q.Resume();
    q.startRoutine(q.pauseToResume());
    seconds(1.1);
    EXPECT_FALSE(shown("MainCanvas/pausePanel"));
    EXPECT_TRUE(shown("MainCanvas/GameBtns"));
}

TEST_F(QuestRun, LeavingTheNativeAdvertPanelLetsItsAdvertGo) {
    quests[2].kills = 1;
    missions::QuestManager& q = play(2);
    auto& native = GameObject::create("NativeAd").addComponent<ads::NativeAdScene>();
    // Both ways out of the panel go through the same steps, called by member pointer; the advert
    // and the panel are set up afresh on each pass.
    for (const auto leave : {&QuestManager::destroy, &QuestManager::Resume}) {
        native.active = false;  // an advert is loaded
        q.nativepnl->setActive(true);
        (q.*leave)();
        EXPECT_FALSE(shown("MainCanvas/nativepnl"));
        EXPECT_TRUE(native.active) << "released: the next showing loads a fresh one";
    }
}

TEST_F(QuestRun, UntaggingHidesTheClanAndTheCubAndTaggingBringsThemBack) {
    quests[2].kills = 1;
    missions::QuestManager& q = play(2);
    GameObject& enemy = GameObject::create("Boar");
    enemy.setTag("Enemy");
    auto& ai = enemy.addComponent<world::AIsetC>();
    // The boar is already chasing the player, so untagging must clear its target and not merely
    // stop it from finding a new one.
    ai.followTarget = q.Player[0];
    q.companion->setActive(true);
    auto& ally = GameObject::create("Ally").addComponent<world::AIfriendC>();
    // As a child of the companion object the ally is hidden and shown with it.
    ally.gameObject().setParent(q.companion.get(), false);
    q.TagPlayer(false);
    EXPECT_TRUE(at("Wolf")->compareTag("Untagged"));
    EXPECT_FALSE(ai.followTarget);
    EXPECT_FALSE(shown("companion"));
    // Frozen by hand while hidden, to show that tagging the player releases the allies too.
    ally.freeze = true;
    q.TagPlayer(true);
    EXPECT_TRUE(at("Wolf")->compareTag("Player"));
    EXPECT_TRUE(shown("companion"));
    EXPECT_FALSE(ally.freeze);
    // Tagging brings back what was out before, and must not reveal a cub this quest never showed.
    EXPECT_FALSE(shown("WolfKid")) << "the cub was never out";
}

TEST_F(QuestRun, ShopCanvasAndQuestTray) {
    quests[2].kills = 1;
    missions::QuestManager& q = play(2);
    // Opening the shop also untags the player, and closing it has to undo both the canvas switch
    // and the tag.
    q.GoToShop();
    EXPECT_TRUE(shown("IAPCanvas"));
    EXPECT_FALSE(shown("MainCanvas"));
    EXPECT_TRUE(at("Wolf")->compareTag("Untagged"));
    q.CloseShop();
    EXPECT_FALSE(shown("IAPCanvas"));
    EXPECT_TRUE(shown("MainCanvas/mapPnl"));
    EXPECT_TRUE(at("Wolf")->compareTag("Player"));

    q.QuestPnlController();
    EXPECT_TRUE(q.QuestPanel->getComponent<Animator>()->getBool("Open"));
    q.QuestPnlController();
    EXPECT_FALSE(q.QuestPanel->getComponent<Animator>()->getBool("Open"));
}

TEST_F(QuestRun, LayoutButtonsReachTheOperationsByMessage) {
    quests[2].kills = 1;
    missions::QuestManager& q = open(2);
    // Makes a button that sends the named message, with its number, to the manager's object. It
    // proves that the operations can be reached by name, as the layout does it.
    const auto press = [&](const char* message, const float number = 0.0f) {
        Button& b = GameObject::create(std::string("Btn") + message).addComponent<Button>();
        b.onClickObject = q.gameObject();
        b.onClickMessage = message;
        b.onClickNumber = number;
        b.activate();
    };
    // The quest was opened but not started, so that the start itself can come from a button.
    press("StartGame");
    EXPECT_TRUE(q.OkPressed);
    // The button's number arrives as the argument, so 3 ends up in ad.
    press("WatchVideoForReviveAndReward", 3.0f);
    EXPECT_EQ(q.ad, 3);
    EXPECT_TRUE(q.reward);
    press("Pause");
    EXPECT_TRUE(shown("MainCanvas/pausePanel"));
    press("Resume");
    EXPECT_FALSE(shown("MainCanvas/pausePanel"));
}

TEST_F(QuestRun, TheEatButtonStartsTheMealOnTheActiveAnimal) {
    quests[2].eats = 1;
    missions::QuestManager& q = play(2);
    // The meal runs on the animal's own component, which needs a way back to the manager and
    // something marked as eatable before the button is pressed.
    auto& actions = q.Player[0]->addComponent<player::GamePlay>();
    actions.questManager = q;
    GameObject& carcass = GameObject::create("DeadHare");
    carcass.setTag("DeathBody");
    actions.Eatable = carcass;
    q.EatAnAnimal();
    EXPECT_TRUE(shown("OtherCam")) << "the meal is watched on the cut-away camera";
    EXPECT_FALSE(shown("MainCanvas/GameBtns"));
}

}  // namespace
}  // namespace apex::test
