/*
 * Runs the hint panel, the quest tray and the minimap switch frame by frame and checks what a
 * player would see. The hint tests open a quest, build a hint on its panel, start the run and let
 * game time pass, then read the scene by path, the player's tag and the stored keys. That order
 * matters, because the hint is attached to the panel of the quest just opened. The tray and
 * minimap tests need no quest: each makes an engine of its own, builds a few objects and steps it.
 * Waits are set just short of and just past the expected moment, so a delay that drifts either way
 * fails.
 */
#include "QuestWorld.h"

#include "missions/MinimapOnOffC.h"
#include "missions/extraInfoInsideGame.h"
#include "missions/questOpenClose.h"
#include "platform/input/ScriptedInput.h"

using namespace apex;
using namespace apex::test;
using missions::extraInfo;
using missions::extraInfoInsideGame;
using missions::MinimapOnOffC;
using missions::questOpenClose;

namespace {

// The quest screen with the hint on its ExtraInfoPnl: a card with its text and one hand per
// hint, all hidden until a hint comes.
class HintWorld : public QuestWorld {
protected:
    void SetUp() override {
        QuestWorld::SetUp();
        // A quest with every count at zero is met as soon as it starts, which would end the run
        // before the hint's ten seconds are up.
        for (QuestSpec& q : quests) q.kills = 5;  // a run that goes on while the hint comes and goes
    }
    // Opens the quest and gives the hint panel its hints (levelNo of each, in order).
    extraInfoInsideGame& openWithHints(const int quest, const std::vector<int>& levels) {
        // The quest is opened first because qm() and its panel are looked up afterwards; the hint
        // has to be built on the panel of this run.
        open(quest);
        GameObject& panel = *qm().ExtraInfoPnl;
        GameObject& card = GameObject::create("infoPnl");
        card.setParent(&panel, false);
        card.setActive(false);
        GameObject& field = GameObject::create("InfoField");
        field.setParent(&card, false);
        auto& hint = panel.addComponent<extraInfoInsideGame>();
        hint.infoPnl = card;
        hint.InfoField = field.addComponent<Text>();
        hint.InfoField->text = "Layout text";
        // The list starts empty so that an entry's position equals its index in levels: position 1
        // means text "Hint 1", object Hand1 and key info1.
        hint.Info.clear();
        for (std::size_t i = 0; i < levels.size(); ++i) {
            GameObject& hand = GameObject::create("Hand" + std::to_string(i));
            hand.setParent(&panel, false);
            hand.setActive(false);
            hint.Info.push_back({levels[i], "Hint " + std::to_string(i), hand});
        }
        return hint;
    }
    void start() {
        qm().StartGame();
        frames(1);
    }
    std::string playerTag() { return qm().Player[0]->tag().str(); }
};

}  // namespace

TEST_F(HintWorld, AHintComesTenSecondsIntoItsQuestAndOnceClosedNeverAgain) {
    // Quest 2's hint is the second entry: its key is info1, after its position.
    extraInfoInsideGame& hint = openWithHints(2, {1, 2, 3});
    start();
    EXPECT_EQ(hint.Level, 1);
    EXPECT_TRUE(shown("MainCanvas/ExtraInfoPnl"));
    // 9.9 and then 0.2 seconds put the two looks on either side of the ten-second mark.
    seconds(9.9);
    EXPECT_FALSE(shown("MainCanvas/ExtraInfoPnl/infoPnl"));
    EXPECT_EQ(playerTag(), "Player");
    seconds(0.2);
    EXPECT_TRUE(shown("MainCanvas/ExtraInfoPnl/infoPnl"));
    EXPECT_TRUE(shown("MainCanvas/ExtraInfoPnl/Hand1"));
    EXPECT_FALSE(shown("MainCanvas/ExtraInfoPnl/Hand0"));
    EXPECT_EQ(text("MainCanvas/ExtraInfoPnl/infoPnl/InfoField"), "Hint 1");
    EXPECT_EQ(playerTag(), "Untagged") << "enemies let the player be while it reads";
    // The default -1 comes back when the key is absent, so this expects that showing the card has
    // stored nothing yet.
    EXPECT_FALSE(Prefs::getInt("info1", -1) != -1);

    qm().ExtraInfoPnl->send(Name("CloseInfo"));  // the card's button
    EXPECT_FALSE(shown("MainCanvas/ExtraInfoPnl"));
    // activeSelf reads an object's own switch. The card and the hand must be put away themselves,
    // not just vanish along with their hidden parent.
    EXPECT_FALSE(at("MainCanvas/ExtraInfoPnl/infoPnl")->activeSelf());
    EXPECT_FALSE(at("MainCanvas/ExtraInfoPnl/Hand1")->activeSelf());
    EXPECT_EQ(text("MainCanvas/ExtraInfoPnl/infoPnl/InfoField"), "");
    EXPECT_EQ(playerTag(), "Player");
    EXPECT_EQ(Prefs::getInt("info1", 0), 1);
    EXPECT_FALSE(Prefs::getInt("info2", -1) != -1);

    // The next run of quest 2: the panel hides itself as it starts, and nothing comes.
    openWithHints(2, {1, 2, 3});
    start();
    EXPECT_FALSE(shown("MainCanvas/ExtraInfoPnl"));
    seconds(12.0);
    EXPECT_FALSE(at("MainCanvas/ExtraInfoPnl/infoPnl")->activeSelf());
    EXPECT_EQ(playerTag(), "Player");
}

TEST_F(HintWorld, OnlyTheFirstEntryOfAQuestCountsAndAQuestWithoutOneStaysInert) {
    // Both entries name quest 3, and the search settles on position 0, so Hand1 stays hidden.
    extraInfoInsideGame& twice = openWithHints(3, {3, 3});
    start();
    seconds(10.1);
    EXPECT_EQ(twice.Level, 0);
    EXPECT_TRUE(shown("MainCanvas/ExtraInfoPnl/Hand0"));
    EXPECT_FALSE(at("MainCanvas/ExtraInfoPnl/Hand1")->activeSelf());

    // Quest 4 has no hint: the panel stays shown, empty, and the chase goes on.
    openWithHints(4, {1, 2});
    // Neither entry names quest 4. Twice the usual delay passes, and the untouched layout text
    // shows that the card was never filled.
    start();
    seconds(20.0);
    EXPECT_TRUE(shown("MainCanvas/ExtraInfoPnl"));
    EXPECT_FALSE(at("MainCanvas/ExtraInfoPnl/infoPnl")->activeSelf());
    EXPECT_EQ(text("MainCanvas/ExtraInfoPnl/infoPnl/InfoField"), "Layout text");
    EXPECT_EQ(playerTag(), "Player");
}

TEST_F(HintWorld, APausedGameHoldsTheHintAndLeavingBeforeClosingStoresNothing) {
    openWithHints(1, {1});
    start();
    seconds(5.0);
    // At time scale 0 the twenty seconds add nothing to the wait: 5.0 before the pause and 5.1
    // after it make 10.1 seconds of game time.
    Time::setTimeScale(0.0f);
    seconds(20.0);
    EXPECT_FALSE(at("MainCanvas/ExtraInfoPnl/infoPnl")->activeSelf());
    Time::setTimeScale(1.0f);
    seconds(5.1);
    EXPECT_TRUE(shown("MainCanvas/ExtraInfoPnl/infoPnl"));
    // A retry while the card shows: the hint comes again in the next run.
    openWithHints(1, {1});
    // The key is written on closing, so a card that was showing when the run was left counts as
    // unseen.
    EXPECT_FALSE(Prefs::getInt("info0", -1) != -1);
    start();
    seconds(10.1);
    EXPECT_TRUE(shown("MainCanvas/ExtraInfoPnl/infoPnl"));
}

namespace {

struct Tray : ::testing::Test {
    Tray() {
        auto states = std::make_shared<AnimatorController>();
        states->addState("QuestSlideR", 1.0f);
        states->addState("QuestSlide", 1.0f);
        tray.addComponent<Animator>().setController(states);
        GameObject& tab = GameObject::create("TrayBtn");
        tab.setParent(&tray, false);
        image = &tab.addComponent<Image>();
        image->sprite.name = "trayOpen";
        tabs = &tray.addComponent<questOpenClose>();
        tabs->openCloseBtn = tab.addComponent<Button>();
        // Entry 0 is the open picture and entry 1 the closed one; the tab starts with the open
        // picture, matching isOpen.
        tabs->questTray[0].name = "trayOpen";
        tabs->questTray[1].name = "trayClosed";
        engine.step(1.0 / 60.0);
    }
    const std::string& state() const { return tray.getComponent<Animator>()->currentStateName(); }

    // Members are initialised in the order they are declared, so the engine exists before the tray
    // object is created and outlives the use of it.
    Engine engine;
    GameObject& tray = GameObject::create("QuestPanel");
    Image* image = nullptr;
    questOpenClose* tabs = nullptr;
};

}  // namespace

TEST_F(Tray, EachPressSlidesAndTheTabChangesItsPictureOnceTheSlideHasPlayed) {
    EXPECT_TRUE(tabs->isOpen);
    tabs->OpenClose();
    EXPECT_FALSE(tabs->isOpen);
    EXPECT_EQ(state(), "QuestSlide");
    // The change falls between 1.45 and 1.55 seconds after the press, later than the one-second
    // slide itself.
    engine.runSeconds(1.45);
    EXPECT_EQ(image->sprite.name, "trayOpen");
    engine.runSeconds(0.1);
    EXPECT_EQ(image->sprite.name, "trayClosed");

    tray.send(Name("OpenClose"));  // the tab's button
    EXPECT_TRUE(tabs->isOpen);
    EXPECT_EQ(state(), "QuestSlideR");
    engine.runSeconds(1.55);
    EXPECT_EQ(image->sprite.name, "trayOpen");
}

TEST_F(Tray, TwoQuickPressesPlayBothSlidesAndTheLaterPictureWins) {
    tabs->OpenClose();
    engine.runSeconds(0.5);
    tabs->OpenClose();
    EXPECT_EQ(state(), "QuestSlideR");
    // The presses are at 0 and 0.5 seconds, and each keeps its own delay of about 1.5. At 1.55 the
    // first change has landed, and at 2.05 the second.
    engine.runSeconds(1.05);  // the first press's change: closed
    EXPECT_EQ(image->sprite.name, "trayClosed");
    engine.runSeconds(0.5);  // then the second's: open
    EXPECT_EQ(image->sprite.name, "trayOpen");
    // Paused, a pending change waits.
    tabs->OpenClose();
    Time::setTimeScale(0.0f);
    engine.runSeconds(3.0);
    EXPECT_EQ(image->sprite.name, "trayOpen");
    Time::setTimeScale(1.0f);
    engine.runSeconds(1.6);
    EXPECT_EQ(image->sprite.name, "trayClosed");
}

TEST(MinimapSwitch, MTurnsTheMapCameraOffAndOnAndWithoutOneDoesNothing) {
    Engine engine;
    ScriptedInput& input = ScriptedInput::current();
    GameObject& cam = GameObject::create("MinimapCam");
    auto& toggle = GameObject::create("MinimapOnOff").addComponent<MinimapOnOffC>();
    toggle.minimapCam = cam;
    // This switch has no camera and also lives through both presses of M, so the key path is tried
    // without one as well as the direct call.
    auto& bare = GameObject::create("NoMap").addComponent<MinimapOnOffC>();
    engine.step(1.0 / 60.0);
    input.key("press", "M");
    engine.step(1.0 / 60.0);
    EXPECT_FALSE(cam.activeSelf());
    // Further frames without a new press must not switch the camera again.
    engine.runFrames(3);
    EXPECT_FALSE(cam.activeSelf()) << "one press, one switch";
    input.key("press", "M");
    engine.step(1.0 / 60.0);
    EXPECT_TRUE(cam.activeSelf());
    toggle.OnOffCamera();
    EXPECT_FALSE(cam.activeSelf());
    bare.OnOffCamera();  // no camera: nothing to switch
    EXPECT_FALSE(bare.minimapCam);
}
