// The first-visit tutorial of each mode: typing, next, finishing and skipping.

#include "ShellWorld.h"

#include "game/ProgressKeys.h"
#include "missions/QuestManager.h"
#include "shell/Tutorial.h"

namespace apex::test {
namespace {

// Builds a game scene with just the pieces the tutorial uses, then drives it the way the layout
// does, through buttons that send a message by name. A step shows its control and its hand, types
// its text and then offers Next; finishing or skipping stores the mode's key and leads to the
// loading screen.
class TutorialRun : public ShellWorld {
protected:
    // The game scene's pieces the tutorial touches, and its panel with three steps.
    shell::Tutorial& open(const bool freeRoam) {
        engine->loadSceneNow("Jungle");
        GameObject& questObject = GameObject::create("QuestManager");
        quest = &questObject.addComponent<missions::QuestManager>();
        // The mode has to be set before the tutorial's first frame, because it decides where the
        // player is put: at the first quest's (5, 0, 7) or at the free-roam (-3, 2, 1).
        quest->isFreeModeActive = freeRoam;
        quest->pauseBtn = GameObject::create("pauseBtn").addComponent<Button>();
        GameObject& wolf = GameObject::create("Wolf");
        // Hidden at first, so a test can see that the tutorial is what brings the player in.
        wolf.setActive(false);
        quest->Player.push_back(wolf);
        GameObject& questRoot = GameObject::create("Quest0");
        questRoot.transform().setPosition({5, 0, 7});
        quest->Quest.resize(1);
        quest->Quest[0].Quest = questRoot;
        quest->FreeMode = GameObject::create("FreeMode");
        quest->FreeMode->transform().setPosition({-3, 2, 1});

        GameObject& panel = GameObject::create("TutorialPnl");
        auto& tutorial = panel.addComponent<shell::Tutorial>();
        // Drops whatever steps the component starts with, so that indexes 0 to 2 are exactly the
        // ones added here.
        tutorial.ins.clear();
        for (const char* name : {"joystick", "attackBtn", "EatBtn"}) {
            shell::BtnsInfo step;
            step.Obj = GameObject::create(name);
            step.animatedHand = GameObject::create(std::string(name) + "Hand");
            // The hands start hidden while the controls stay visible. That way the start has to
            // show one hand and hide the controls of the later steps.
            step.animatedHand->setActive(false);
            step.info = std::string("Use ") + name;
            tutorial.ins.push_back(step);
        }
        tutorial.ins[2].info = "Eat é";  // a two-byte letter types as one
        tutorial.InfoPnl = GameObject::create("InfoPnl");
        tutorial.Discription = GameObject::create("Discription").addComponent<Text>();
        tutorial.Nextbtn = GameObject::create("Nextbtn");
        tutorial.Nextbtn->setActive(false);
        // This frame starts the tutorial, so the caller gets it with step zero open and its first
        // letter typed.
        frames();
        return tutorial;
    }
    // Goes through a button and a message name, as a real click would, so renaming a receiving
    // method breaks these tests even if the direct calls still compile.
    void press(GameObject& receiver, const char* message) {
        Button& b = GameObject::create(std::string(message) + "Press").addComponent<Button>();
        b.onClickObject = receiver;
        b.onClickMessage = message;
        b.activate();
    }
    int key(const keys::IntKey& k) { return Prefs::getInt(k.name, -1); }

    // Points into the scene built by the latest open call and is not cleared when that scene goes
    // away, so use it only before the move to Loading.
    missions::QuestManager* quest = nullptr;
};

TEST_F(TutorialRun, StartPreparesTheSceneAndTypesStepZeroACharacterAFrame) {
    shell::Tutorial& tutorial = open(false);
    EXPECT_FALSE(quest->pauseBtn->gameObject().activeSelf());
    EXPECT_TRUE(quest->Player[0]->activeSelf());
    EXPECT_EQ(quest->Player[0]->transform().position(), glm::vec3(5, 0, 7));
    EXPECT_TRUE(tutorial.ins[0].Obj->activeSelf());
    EXPECT_TRUE(tutorial.ins[0].animatedHand->activeSelf());
    EXPECT_FALSE(tutorial.ins[1].Obj->activeSelf());
    EXPECT_FALSE(tutorial.ins[2].Obj->activeSelf());
    EXPECT_TRUE(tutorial.InfoPnl->activeSelf());
    // "Use joystick": the first letter with the start, one more each frame.
    EXPECT_EQ(tutorial.Discription->text, "U");
    // One letter from the start plus three frames makes four characters, counting the space.
    frames(3);
    EXPECT_EQ(tutorial.Discription->text, "Use ");
    EXPECT_FALSE(tutorial.Nextbtn->activeSelf());
    // That makes thirteen frames for twelve letters. The spare one is there because Next may
    // appear a frame after the last letter.
    frames(9);
    EXPECT_EQ(tutorial.Discription->text, "Use joystick");
    EXPECT_TRUE(tutorial.Nextbtn->activeSelf());
}

TEST_F(TutorialRun, NextThroughEveryStepMarksTheQuestTutorialAndGoesToLoading) {
    shell::Tutorial& tutorial = open(false);
    GameObject& panel = tutorial.gameObject();
    // Twenty frames are enough for any step here, the longest text being the thirteen characters
    // of "Use attackBtn".
    frames(20);
    press(panel, "Next");
    EXPECT_FALSE(tutorial.Nextbtn->activeSelf());
    EXPECT_FALSE(tutorial.ins[0].animatedHand->activeSelf());
    EXPECT_TRUE(tutorial.ins[0].Obj->activeSelf());  // an explained control stays
    EXPECT_TRUE(tutorial.ins[1].animatedHand->activeSelf());
    frames(20);
    press(panel, "Next");
    // The press types the first letter and four frames add the rest, five letters in all. Counting
    // bytes instead would stop in the middle of the last letter, which takes two in UTF-8.
    frames(4);
    EXPECT_EQ(tutorial.Discription->text, "Eat é");
    frames();
    EXPECT_TRUE(tutorial.Nextbtn->activeSelf());
    EXPECT_EQ(key(keys::Tutorial1), -1);
    // Stops the clock so that the finish has to start it again; otherwise the loading screen would
    // begin with a frozen game.
    Time::setTimeScale(0.0f);
    press(panel, "Next");
    // The panel can still be read here because the scene change waits for the next frame.
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(tutorial.ins[2].animatedHand->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(key(keys::Tutorial1), 1);
    EXPECT_EQ(key(keys::Tutorial2), -1);
    frames();
    EXPECT_EQ(scene(), "Loading");
}

TEST_F(TutorialRun, SkipAtStepZeroOrFinishingInFreeRoamMarksOnlyThatModesTutorial) {
    struct Case {
        const char* name;
        bool freeRoam;
        bool skip;
    };
    for (const Case c : {Case{"skip in a quest", false, true}, Case{"skip in free roam", true, true},
                         Case{"finish in free roam", true, false}}) {
        // Gives each row a new save and engine, as keys stored by one row would spoil the checks
        // of the next. The test framework's own SetUp and TearDown surround the loop, so the calls
        // stay paired.
        TearDown();
        SetUp();
        // Free-roam rows start with the quest tutorial already done and must leave that 1 alone.
        // The quest row starts at 0, so its final 1 can only come from the skip.
        Prefs::setInt(keys::Tutorial1.name, c.freeRoam ? 1 : 0);
        shell::Tutorial& tutorial = open(c.freeRoam);
        if (c.freeRoam) EXPECT_EQ(quest->Player[0]->transform().position(), glm::vec3(-3, 2, 1)) << c.name;
        if (c.skip) {
            press(tutorial.gameObject(), "SkipTutorial");
        } else {
            // Three steps take three presses, the last of which finishes the tutorial.
            for (int step = 0; step < 3; ++step) {
                frames(20);
                press(tutorial.gameObject(), "Next");
            }
        }
        frames();
        EXPECT_EQ(scene(), "Loading") << c.name;
        EXPECT_EQ(key(c.freeRoam ? keys::Tutorial2 : keys::Tutorial1), 1) << c.name;
        if (c.freeRoam) {
            EXPECT_EQ(key(keys::Tutorial1), 1) << c.name;
        } else {
            // Still missing, so leaving the quest tutorial does not count the free-roam one as
            // seen.
            EXPECT_EQ(key(keys::Tutorial2), -1) << c.name;
        }
    }
}

}  // namespace
}  // namespace apex::test
