// The loading screen's routing and bar, the cover panel, the scene-position loader and the
// pointer lock.

#include "ShellWorld.h"
#include "shell/LockMouseC.h"
#include "shell/loading.h"
#include "shell/loadingPanel.h"
#include "shell/test.h"

namespace apex {
namespace {

using test::ShellWorld;

// Builds a loading screen by hand in whatever scene is active, so each test decides when its
// frames and its waiting time begin.
class LoadingTest : public ShellWorld {
protected:
    shell::loading& addLoading() {
        GameObject& o = GameObject::create("Loading");
        auto& screen = o.addComponent<shell::loading>();
        GameObject& bar = GameObject::create("LoadingBar");
        bar.setParent(&o, false);
        Image& image = bar.addComponent<Image>();
        // Starting from zero means the bar's later value is purely the sum of the steps the screen
        // added.
        image.setFillAmount(0.0f);
        screen.LoadingBar = image;
        GameObject& tip = GameObject::create("tipsTextField");
        tip.setParent(&o, false);
        screen.tipsTextField = tip.addComponent<Text>();
        return screen;
    }
};

TEST_F(LoadingTest, TheStoredWorldAloneDecidesTheWorldAndTheMode) {
    struct Case {
        const char* name;
        std::optional<int> world;
        int freeModeBefore;
        const char* scene;
        int freeModeAfter;
    };
    // Each row starts with the opposite of the mode it expects, so a screen that left FreeMode
    // alone would fail. The fresh install has to come first, because the rows share one save and
    // later ones write World.
    const Case cases[] = {
        {"fresh install", std::nullopt, 1, "Jungle", 0},
        {"jungle", 0, 1, "Jungle", 0},
        {"snow over a quest choice", 1, 0, "Snow", 1},
        {"a world that does not exist", 7, 1, "Jungle", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->loadSceneNow("Loading");
        if (c.world) Prefs::setInt("World", *c.world);
        Prefs::setInt("FreeMode", c.freeModeBefore);
        addLoading();
        // The two runs bracket the one-second wait: at 0.95 the scene must still be Loading, and
        // at 1.05 it must have changed.
        engine->runSeconds(0.95);
        EXPECT_EQ(scene(), "Loading") << "the screen waits a second first";
        engine->runSeconds(0.1);
        EXPECT_EQ(scene(), c.scene);
        EXPECT_EQ(Prefs::getInt("FreeMode", -1), c.freeModeAfter);
    }
    EXPECT_TRUE(Log::contains("world 7")) << "a damaged world value is reported";
}

TEST_F(LoadingTest, TheBarStopsAfterNineFramesJustAboveNinetyPercent) {
    engine->loadSceneNow("Loading");
    const shell::loading& screen = addLoading();
    float expected = 0.0f;
    // The expected value is added up step by step because the comparison is exact. Float rounding
    // differs between nine additions of 0.1f and the constant 0.9f: the sum comes to about
    // 0.9000001. Eight steps give about 0.8, still under the limit, so a ninth is taken; that one
    // lands just above it and the bar stops.
    for (int i = 0; i < 8; ++i) expected += 0.1f;
    frames(8);
    EXPECT_EQ(screen.LoadingBar->fillAmount(), expected);
    EXPECT_LE(expected, 0.9f);
    expected += 0.1f;
    frames();
    EXPECT_EQ(screen.LoadingBar->fillAmount(), expected);
    EXPECT_GT(expected, 0.9f);
    EXPECT_LT(expected, 0.9000002f);
    frames(40);
    EXPECT_EQ(screen.LoadingBar->fillAmount(), expected) << "it never reaches full";
}

TEST_F(LoadingTest, ATipIsPickedFromTheListAndAnEmptyListLeavesTheField) {
    engine->loadSceneNow("Loading");
    shell::loading& screen = addLoading();
    screen.tipsTextField->text = "unchanged";
    screen.showTips();
    EXPECT_EQ(screen.tipsTextField->text, "unchanged");
    screen.Tips = {"Eat to heal.", "Rage when surrounded.", "Swim to escape."};
    std::set<std::string> seen;
    // With three equally likely tips, sixty draws miss a given one with a chance of about 3 in 100
    // billion, and the fixed seed makes the result repeat. Comparing whole sets also catches a
    // text that is not in the list.
    for (int i = 0; i < 60; ++i) {
        screen.showTips();
        seen.insert(screen.tipsTextField->text);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Eat to heal.", "Rage when surrounded.", "Swim to escape."}));
}

TEST_F(LoadingTest, TheCoverStartsTheClockAndLeavesAfterSevenSeconds) {
    engine->loadSceneNow("Jungle");
    // The clock is stopped first, so a time scale of 1 after one frame must come from the cover.
    Time::setTimeScale(0.0f);
    GameObject::create("Cover").addComponent<shell::loadingPanel>();
    frames();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // 6.8 seconds and then 7.1 bracket the seven-second life of the cover.
    engine->runSeconds(6.8);
    EXPECT_NE(at("Cover"), nullptr);
    engine->runSeconds(0.3);
    EXPECT_EQ(at("Cover"), nullptr);
}

TEST_F(LoadingTest, ScenesByBuildPositionAreTheMenuAndTheLoadingScreen) {
    engine->loadSceneNow("Snow");
    shell::test& loader = GameObject::create("Loader").addComponent<shell::test>();
    // Scene1 loads build position 1 and Scene loads position 0. Both follow the order in which the
    // fixture registers its scenes, so reordering that list breaks this test.
    loader.Scene1();
    frames();
    EXPECT_EQ(scene(), "Loading");
    shell::test& again = GameObject::create("Loader").addComponent<shell::test>();
    again.Scene();
    frames();
    EXPECT_EQ(scene(), "MainMenu");
}

TEST_F(LoadingTest, GameScenesLockAndHideThePointer) {
    engine->loadSceneNow("Jungle");
    // Both settings start as the opposite of what is expected, so the check cannot pass on values
    // left from elsewhere.
    Input::setPointerLocked(false);
    Input::setPointerVisible(true);
    GameObject::create("Lock").addComponent<shell::LockMouseC>();
    frames();
    EXPECT_TRUE(Input::pointerLocked());
    EXPECT_FALSE(Input::pointerVisible());
}

}  // namespace
}  // namespace apex
