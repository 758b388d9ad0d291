// Free roam: the stored animal and its progress coming back, what a visit stores and when,
// and what the run and its failure do differently.

#include "QuestWorld.h"

namespace apex::test {
namespace {

// Loads the scene through openFreeRoam() instead of open(), so "CurrentQuest" is never written and
// the "FreeMode" key decides what kind of run starts.
class FreeRoam : public QuestWorld {
protected:
    void SetUp() override {
        // The base opens the world and registers the scenes but loads none, so setting the switch
        // after it is still in time for build().
        QuestWorld::SetUp();
        withStatusCanvas = true;
    }

    // Opens the world in free roam (the free-roam tutorial done) and lets everything start.
    missions::QuestManager& openFreeRoam(const bool tutorialSeen = true) {
        Prefs::setInt("FreeMode", 1);
        // Written as 0 too, so that a value left by an earlier pass of a loop cannot decide
        // whether the tutorial shows.
        Prefs::setInt("Tutorial2", tutorialSeen ? 1 : 0);
        engine->loadSceneNow("Jungle");
        frames(2);
        return qm();
    }
    combat::StatusC& animal(const int i) { return *qm().Player[static_cast<std::size_t>(i)]->getComponent<combat::StatusC>(); }
    // "HP" holds a single number for both health and its maximum: a stored 121 comes back as 121
    // of 121.
    static void storeCharacter(const int level, const int hp, const int mp, const int exp, const int maxExp) {
        Prefs::setInt("Level", level);
        Prefs::setInt("HP", hp);
        Prefs::setInt("MP", mp);
        Prefs::setInt("Exp", exp);
        Prefs::setInt("MaxExp", maxExp);
    }
    // The fallback of -1 stands for a key that was never written; no test here stores that value.
    static int stored(const char* key) { return Prefs::getInt(key, -1); }
};

TEST_F(FreeRoam, TheStoredCharacterComesBackThroughBothLoaders) {
    // The scene's own animal has 105 health and 100 mana, so a first visit ending at 100 health
    // and a pool of 75 shows that the loaders replaced both. Its mana is 70 of 75, since fill and
    // pool come from different readers.
    struct Case {
        const char* name;
        bool store;
        int level, health, maxHealth, mana, maxMana, exp, maxExp;
        const char* expText;
    };
    // A first visit mixes the two readers' fallbacks: the canvas gives the level, the
    // mana pool and the threshold, the controller the pools' fill.
    const Case cases[] = {
        {"first visit", false, 1, 100, 100, 70, 75, 0, 100, "0/100"},
        {"stored", true, 4, 121, 121, 79, 79, 12, 210, "12/210"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a fresh world, or the stored character of one would leak into another.
        // The calls stay paired: the first TearDown() closes the world that the framework opened,
        // and the framework closes the last one.
        TearDown();
        SetUp();
        if (c.store) storeCharacter(4, 121, 79, 12, 210);
        openFreeRoam();
        const combat::StatusC& s = player();
        EXPECT_EQ(s.level, c.level);
        EXPECT_EQ(s.health, c.health);
        EXPECT_EQ(s.maxHealth, c.maxHealth);
        EXPECT_FLOAT_EQ(s.mana, static_cast<float>(c.mana));
        EXPECT_EQ(s.maxMana, c.maxMana);
        EXPECT_EQ(s.exp, c.exp);
        EXPECT_EQ(s.maxExp, c.maxExp);
        EXPECT_EQ(text("MainCanvas/StatusBars/ExpPnl/expText"), c.expText);
        EXPECT_EQ(text("MainCanvas/StatusBars/LevelPnl/LevelNo"), std::to_string(c.level));
        EXPECT_TRUE(shown("MainCanvas/StatusBars/ExpPnl"));
        EXPECT_TRUE(shown("MainCanvas/StatusBars/LevelPnl"));
        // Loading reads the save; only a save or a level-up writes it back.
        if (!c.store) {
            for (const char* key : {"Level", "HP", "MP", "Exp", "MaxExp"}) EXPECT_EQ(stored(key), -1) << key;
        }
    }
}

TEST_F(FreeRoam, TheBriefingPlacesTheChosenAnimalAndStartReleasesIt) {
    animals = 2;
    // An index into the controller's Player list, so 1 is the second animal, "Wolf1".
    Prefs::setInt("Player", 1);
    auto& q = openFreeRoam();
    GameObject& chosen = *q.Player[1];
    EXPECT_EQ(q.C_Player, 1);
    EXPECT_TRUE(chosen.activeSelf());
    EXPECT_FALSE(q.Player[0]->activeSelf());
    EXPECT_EQ(chosen.transform().position(), glm::vec3(3.0f, 0.0f, -7.0f));
    EXPECT_TRUE(chosen.compareTag("Untagged"));
    EXPECT_EQ(q.status.get(), &animal(1));
    EXPECT_EQ(text("MainCanvas/InstructionPanel/InstructionalDiscription"), "Hunt, Eat & Increase Your Level.");
    EXPECT_TRUE(shown("MainCanvas/InstructionPanel/FreeRoamTip"));
    EXPECT_FALSE(shown("MainCanvas/QuestPanel"));
    EXPECT_FALSE(shown("MainCanvas/GameBtns"));
    EXPECT_FALSE(shown("MainCam"));
    EXPECT_TRUE(shown("OtherCam"));
    EXPECT_FALSE(shown("FreeMode"));

    q.StartGame();
    EXPECT_TRUE(shown("FreeMode"));
    EXPECT_EQ(text("MainCanvas/QuestPanel/QuestDiscription"), "Hunt, Eat & Increase Your Level.");
    EXPECT_TRUE(chosen.compareTag("Player"));
    EXPECT_TRUE(shown("MainCanvas/GameBtns"));
    // No countdown and no completion, however long the hunt.
    const float before = q.TimeLeft;
    // The quests are left at zero counts, which would complete a quest run at once. Three seconds
    // without a completion show that free roam does not look at them.
    seconds(3.0);
    EXPECT_FLOAT_EQ(q.TimeLeft, before);
    EXPECT_FALSE(q.isCompleted);
}

TEST_F(FreeRoam, AStoredAnimalOutsideTheListPlaysTheFirstAndKeepsTheKey) {
    animals = 2;
    // With two animals only 0 and 1 are valid. The fallback lasts for this visit alone: the key
    // still reads 5 afterwards, and the log names the odd value once.
    Prefs::setInt("Player", 5);
    auto& q = openFreeRoam();
    EXPECT_EQ(q.C_Player, 0);
    EXPECT_TRUE(q.Player[0]->activeSelf());
    EXPECT_EQ(q.Player[0]->transform().position(), glm::vec3(3.0f, 0.0f, -7.0f));
    EXPECT_EQ(logLinesWith("Stored \"Player\" is 5"), 1);
    EXPECT_EQ(Prefs::getInt("Player", 0), 5);
}

TEST_F(FreeRoam, RetryAndHomeStoreTheCharacterBeforeLeaving) {
    for (const bool home : {false, true}) {
        SCOPED_TRACE(home ? "home" : "retry");
        // Stored again on each pass, because the retry pass leaves "Exp" at 42 and the check for
        // 12 below would fail.
        storeCharacter(4, 121, 79, 12, 210);
        openFreeRoam().StartGame();
        combat::StatusC& s = player();
        s.gainEXP(30);  // no level-up: 42 of 210
        ASSERT_EQ(stored("Exp"), 12) << "experience alone is not stored";
        if (home) qm().GotoHome();
        else qm().RetryQuest();
        EXPECT_EQ(stored("Level"), 4);
        EXPECT_EQ(stored("HP"), 121);
        EXPECT_EQ(stored("MP"), 79);
        EXPECT_EQ(stored("Exp"), 42);
        EXPECT_EQ(stored("MaxExp"), 210);
        // The reload that retry asks for happens in this frame. The reference s belongs to the old
        // scene, so the check below calls player() again.
        frames();
        if (!home) {
            EXPECT_EQ(player().exp, 42) << "the reloaded scene starts from what retry stored";
        }
    }
}

TEST_F(FreeRoam, TheTutorialNeverStoresTheScenesAnimalOverTheSave) {
    // Stored once, outside the loop: both passes have to leave this same save untouched.
    storeCharacter(9, 160, 94, 55, 400);
    for (const bool home : {false, true}) {
        SCOPED_TRACE(home ? "home" : "retry");
        openFreeRoam(false);
        EXPECT_TRUE(shown("MainCanvas/TutorialPnl"));
        EXPECT_FALSE(qm().freeRoamLoaded());
        // A level gained while the tutorial runs belongs to the scene's animal, not the save.
        qm().Player[0]->setActive(true);
        frames();
        // A whole threshold's worth is enough for a level-up whatever experience the animal
        // already has.
        player().gainEXP(player().maxExp);
        frames();
        if (home) qm().GotoHome();
        else qm().RetryQuest();
        EXPECT_EQ(stored("Level"), 9);
        EXPECT_EQ(stored("HP"), 160);
        EXPECT_EQ(stored("MP"), 94);
        EXPECT_EQ(stored("Exp"), 55);
        EXPECT_EQ(stored("MaxExp"), 400);
        frames();
    }
    // One line for each pass, retry and home; the count runs over both.
    EXPECT_EQ(logLinesWith("no free-roam character was loaded"), 2);
}

TEST_F(FreeRoam, ALevelUpStoresTheNewCharacterAtOnce) {
    storeCharacter(1, 100, 75, 90, 100);
    openFreeRoam().StartGame();
    // 90 + 15 = 105 passes the threshold of 100, so the level rises to 2 and the 5 left over carry
    // on. The keys are read straight away, with no retry, home or frame in between.
    player().gainEXP(15);
    EXPECT_EQ(stored("Level"), 2);
    EXPECT_EQ(stored("HP"), 100 + combat::StatusC::kLevelUpHealth);
    EXPECT_EQ(stored("MP"), 75 + combat::StatusC::kLevelUpMana);
    EXPECT_EQ(stored("Exp"), 5);
    EXPECT_EQ(stored("MaxExp"), player().maxExp);
    // The new threshold varies, so the test accepts a range: from 100 + 60 = 160 to 100 + 88 =
    // 188, both included.
    EXPECT_GE(player().maxExp, 100 + 30 * 2);
    EXPECT_LE(player().maxExp, 100 + 44 * 2);
}

TEST_F(FreeRoam, ADeclinedReviveShowsTheDeathPanelAndPaysTheScore) {
    storeCharacter(3, 110, 80, 20, 150);
    auto& q = openFreeRoam();
    q.StartGame();
    q.currentScore = 300;
    // The payout is checked as a difference, so coins already in the wallet do not matter.
    const int before = coins();
    killPlayer();
    EXPECT_TRUE(shown("MainCanvas/RevivePanel"));
    q.QuestFail();
    EXPECT_TRUE(shown("MainCanvas/YouDiedPnl"));
    EXPECT_EQ(text("MainCanvas/YouDiedPnl/ScoreOnDead"), "300");
    EXPECT_FALSE(shown("MainCanvas/FailurePanel"));
    EXPECT_EQ(coins(), before + 300);
    EXPECT_EQ(stored("Exp"), 20) << "a death stores nothing";
}

TEST_F(FreeRoam, AReviveGivesBackTheIceSkillAndTheClan) {
    // Set before opening, because build() adds the predator actions and their clan button only
    // while the scene loads.
    withPredatorActions = true;
    auto& q = openFreeRoam();
    q.StartGame();
    // Enough for the paid revive, which costs 1000; with less the player would stay dead and
    // nothing below would be restored.
    Wallet::add("coins", 1500, "test");
    Button& ice = *q.IceAttackBtn;
    // Puts the skill in its used-up state in three separate ways, hidden, partly filled and not
    // clickable, so that a revive which restores only some of them fails.
    ice.gameObject().setActive(false);
    ice.gameObject().getComponent<Image>()->setFillAmount(0.3f);
    ice.interactable = false;
    Button& clan = *q.Player[0]->getComponent<player::GamePlay>()->clan;
    clan.interactable = false;
    killPlayer();
    q.RevivePlayer(true);
    EXPECT_TRUE(ice.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(ice.gameObject().getComponent<Image>()->fillAmount(), 1.0f);
    EXPECT_TRUE(ice.interactable);
    EXPECT_TRUE(clan.interactable);
    EXPECT_FALSE(player().dead);
}

TEST_F(FreeRoam, KillsPayScoreAndExperienceButCountNoQuest) {
    auto& q = openFreeRoam();
    q.StartGame();
    // Added to a scene that is already running, so it gets a frame before the hit.
    GameObject& fox = GameObject::create("Fox");
    fox.setTag("Enemy");
    auto& enemy = fox.addComponent<combat::StatusC>();
    enemy.maxHealth = 40;
    enemy.health = 40;
    frames();
    // Taken just before the kill. A first visit starts at 0 of 100, so the 40 gained stay below
    // the threshold and no level-up disturbs the sum.
    const int exp = player().exp;
    enemy.OnDamage(1000, 0);
    EXPECT_EQ(q.enemyDead, 0);
    // The score for a kill varies, so a range is checked here and the label is compared with the
    // score actually given.
    EXPECT_GE(q.currentScore, 75);
    EXPECT_LE(q.currentScore, 149);
    EXPECT_EQ(player().exp, exp + 40);
    EXPECT_EQ(text("MainCanvas/CurrentScore"), std::to_string(q.currentScore));
    EXPECT_FALSE(q.isCompleted);
}

}  // namespace
}  // namespace apex::test
