// Experience gains, level-ups, their pop-ups and what a level-up stores.

#include "CombatWorld.h"
#include "game/ProgressKeys.h"
#include "player/GainEXPC.h"

namespace apex::test {
namespace {

using combat::StatusC;

// Drives gainEXP with known numbers and checks what follows from it: the level, the leftover
// experience, the next threshold, the refilled pools, the pop-ups, the stored keys and the status
// canvas. Tests that need free roam or a quest run build a controller first and hand it to the
// player animal. Level, threshold and surplus are updated inside the gainEXP call, while pop-ups,
// start-up work and bar movement need frames to run before they are checked.
class Experience : public CombatWorld {};

// The roll a level-up will draw for its threshold growth, read from a seed.
int thresholdRollFor(const int seed) {
    Random::seed(seed);
    const int r = Random::range(30, 45);
    Random::seed(seed);
    return r;
}

TEST_F(Experience, AGainRaisesAtMostOneLevelAndCarriesTheSurplus) {
    struct Case {
        const char* what;
        int level, exp, maxExp, gain;
        int levelAfter, expAfter;
    };
    // Each row compares exp plus gain with maxExp. For example 90 + 15 = 105 reaches 100, leaving
    // 5 at level 2, while 10 + 89 = 99 falls one short. The 400 row keeps 300 although that is
    // above the old threshold, because one call raises one level.
    const Case cases[] = {
        {"90 of 100 plus 15", 1, 90, 100, 15, 2, 5},
        {"400 at 0 of 100 is one level", 1, 0, 100, 400, 2, 300},
        {"gain 0 at the threshold", 3, 250, 250, 0, 4, 0},
        {"below the threshold", 2, 10, 100, 89, 2, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StatusC& s = character("Pet", "Untagged", 50);
        s.level = c.level;
        s.exp = c.exp;
        s.maxExp = c.maxExp;
        s.maxMana = 30;
        s.health = 10;
        s.mana = 4.0f;
        const int r = thresholdRollFor(17);
        s.gainEXP(c.gain);
        EXPECT_EQ(s.level, c.levelAfter);
        EXPECT_EQ(s.exp, c.expAfter);
        if (c.levelAfter > c.level) {
            // The threshold grows by the roll times the level just reached, so a roll of 30 on
            // reaching level 2 turns 100 into 160.
            EXPECT_EQ(s.maxExp, c.maxExp + r * c.levelAfter);
            EXPECT_EQ(s.maxHealth, 57);
            EXPECT_EQ(s.maxMana, 33);
            EXPECT_EQ(s.health, 57);  // a level-up refills both pools
            EXPECT_FLOAT_EQ(s.mana, 33.0f);
        } else {
            EXPECT_EQ(s.maxExp, c.maxExp);
            EXPECT_EQ(s.maxHealth, 50);
            EXPECT_EQ(s.health, 10);
        }
    }
}

TEST_F(Experience, TheSurplusAboveTheNewThresholdWaitsForTheNextGain) {
    StatusC& s = character("Pet");
    s.gainEXP(400);
    ASSERT_EQ(s.level, 2);
    // The bounds are 100 + 2 * 30 and 100 + 2 * 44; the upper end of the roll, 45, is never drawn.
    ASSERT_GE(s.maxExp, 160);
    ASSERT_LE(s.maxExp, 188);
    EXPECT_EQ(s.exp, 300);
    const int threshold = s.maxExp;
    // A gain of 0 still runs the threshold check. The 300 held is above the highest possible
    // threshold of 188, so level 3 follows whatever the roll was.
    s.gainEXP(0);
    EXPECT_EQ(s.level, 3);
    EXPECT_EQ(s.exp, 300 - threshold);
}

TEST_F(Experience, PopUpsShowTheGainThenTheLevelHealthAndStaminaAdded) {
    StatusC& s = playerAnimal();
    frames();
    s.exp = 95;
    s.gainEXP(10);
    frames();
    EXPECT_EQ(popups(), (std::vector<std::string>{"10"}));
    // The pop-ups are spaced in time: the level text is due by 1.55 s after the first check, and
    // the health and stamina texts within a further 3.05 s.
    engine->runSeconds(1.55);
    EXPECT_EQ(popups(), (std::vector<std::string>{"10", "Level Up +1"}));
    engine->runSeconds(3.05);
    EXPECT_EQ(popups(), (std::vector<std::string>{"10", "Level Up +1", "Health +7", "Stamina +3"}));
    s.gainEXP(1);
    for (FloatingText* t : engine->findAll<FloatingText>()) EXPECT_EQ(glm::vec3(t->color), glm::vec3(0, 1, 0));
}

// Kills and meals pay experience only in free roam; a giver pays in a quest run too.
TEST_F(Experience, KillExperienceReachesThePlayerOnlyInFreeRoamAndAGiverAlways) {
    for (const bool freeRoam : {false, true}) {
        SCOPED_TRACE(freeRoam ? "free roam" : "quest run");
        auto& quest = questController(0, freeRoam);
        StatusC& wolf = playerAnimal(&quest);
        frames();
        quest.GainExp(30);
        EXPECT_EQ(wolf.exp, freeRoam ? 30 : 0);
        // expGain is set before frames() runs, because the giver pays out during those frames. In
        // free roam the total is 30 + 12 = 42, in a quest run 0 + 12.
        GameObject::create("Reward").addComponent<player::GainEXPC>().expGain = 12;
        frames();
        EXPECT_EQ(wolf.exp, freeRoam ? 42 : 12);
        // Clears the scene so the second pass starts with a single controller and a single player.
        for (GameObject* o : engine->roots()) destroy(*o);
        frames();
    }
}

TEST_F(Experience, WithoutAPopUpTemplateTheLevelStillRises) {
    StatusC& s = character("Pet");
    frames();
    s.gainEXP(100);
    // Longer than the 4.6 s the full pop-up sequence is given above, so a routine still waiting to
    // show one would be counted below.
    engine->runSeconds(5.0);
    EXPECT_EQ(s.level, 2);
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(s.routineCount(), 0u);
}

TEST_F(Experience, OnlyAFreeRoamLevelUpStoresTheCharacter) {
    // The quest run goes first, on an empty save.
    for (const bool freeRoam : {false, true}) {
        SCOPED_TRACE(freeRoam ? "free roam" : "quest run");
        auto& quest = questController(0, freeRoam);
        StatusC& s = playerAnimal(&quest);
        if (freeRoam) {
            // Free roam stores only a character it loaded from the save.
            quest.loadFreeMode();
            s.level = 1;
            s.maxExp = 100;
        }
        frames();
        // Set after the start-up frames so nothing that runs there can replace them. 90 + 30 = 120
        // passes 100 and leaves 20, health goes from 100 to 107 and stamina from 75 to 78.
        s.maxMana = 75;
        s.exp = 90;
        s.gainEXP(30);
        if (freeRoam) {
            // Read with no frame in between, so the save must happen within gainEXP itself. The
            // fallback of -1 marks a key that was never written.
            EXPECT_EQ(Prefs::getInt("Level", -1), 2);
            EXPECT_EQ(Prefs::getInt("HP", -1), 107);
            EXPECT_EQ(Prefs::getInt("MP", -1), 78);
            EXPECT_EQ(Prefs::getInt("Exp", -1), 20);
            EXPECT_EQ(Prefs::getInt("MaxExp", -1), s.maxExp);
        } else {
            for (const char* key : {"Level", "HP", "MP", "Exp", "MaxExp"}) EXPECT_EQ(Prefs::getInt(key, -1), -1) << key;
        }
        destroy(quest.gameObject());
        destroy(s.gameObject());
        frames();
    }
}

TEST_F(Experience, TheStatusCanvasShowsTheLevelAndExperience) {
    auto& quest = questController(0, true);
    StatusC& s = playerAnimal(&quest);
    auto& canvas = s.gameObject().addComponent<player::HealthBarCanvasC>();
    GameObject& bars = GameObject::create("ExpBars");
    GameObject& bar = GameObject::create("expBar");
    bar.setParent(&bars);
    canvas.expBar = bar.addComponent<Image>();
    GameObject& text = GameObject::create("expText");
    canvas.expText = text.addComponent<Text>();
    GameObject& label = GameObject::create("LevelNo");
    canvas.LevelNo = label.addComponent<Text>();
    // The parent of the bar starts hidden, so finding it active later proves that the canvas
    // switched it on.
    bars.setActive(false);
    frames();
    // A first visit: the canvas's own fallbacks.
    EXPECT_EQ(s.level, 1);
    EXPECT_EQ(s.maxExp, 100);
    EXPECT_EQ(s.maxMana, 75);
    EXPECT_TRUE(bars.activeSelf());
    EXPECT_EQ(canvas.expText->text, "0/100");

    s.gainEXP(87);
    // The canvas is refreshed within gainEXP, since no frame runs before these checks.
    EXPECT_EQ(canvas.expText->text, "87/100");
    EXPECT_FLOAT_EQ(canvas.expBar->fillAmount(), 0.87f);
    EXPECT_EQ(canvas.LevelNo->text, "1");
}

TEST_F(Experience, TheStatusCanvasHealthBarFallsAtOneBarARealSecondEvenWhilePaused) {
    auto& quest = questController(0);
    StatusC& s = playerAnimal(&quest);
    s.maxMana = 50;
    auto& canvas = s.gameObject().addComponent<player::HealthBarCanvasC>();
    for (auto [name, bar] : {std::pair{"hpBar", &canvas.hpBar}, std::pair{"mpBar", &canvas.mpBar}})
        *bar = GameObject::create(name).addComponent<Image>();
    for (auto [name, text] : {std::pair{"hpText", &canvas.hpText}, std::pair{"mpText", &canvas.mpText}})
        *text = GameObject::create(name).addComponent<Text>();
    frames();
    s.OnDamage(50, 0);
    s.mana = 12.5f;
    // With game time stopped, the bar can move only if it counts real time. After 0.25 s at one
    // bar a second it stands at 0.75; the next half second would carry it to 0.25, but it stops at
    // the true 50/100.
    Time::setTimeScale(0.0f);
    engine->runFrames(15);  // a quarter of a real second
    EXPECT_NEAR(canvas.hpBar->fillAmount(), 0.75f, 1e-3f);
    engine->runFrames(30);
    EXPECT_FLOAT_EQ(canvas.hpBar->fillAmount(), 0.5f);
    EXPECT_EQ(canvas.hpText->text, "50/100");
    // The text drops the fraction of 12.5, while the bar keeps it: 12.5 / 50 = 0.25.
    EXPECT_EQ(canvas.mpText->text, "12/50");
    EXPECT_FLOAT_EQ(canvas.mpBar->fillAmount(), 0.25f);

    // Without its player the canvas goes too.
    GameObject& lone = GameObject::create("LoneCanvas");
    lone.addComponent<player::HealthBarCanvasC>().player = GameObject::create("Gone");
    destroy(*lone.getComponent<player::HealthBarCanvasC>()->player);
    // A handle can still be asked about the object after its destruction, which the plain
    // reference cannot.
    const Handle<GameObject> canvasObject(&lone);
    frames(2);
    EXPECT_FALSE(canvasObject);
}

}  // namespace
}  // namespace apex::test
