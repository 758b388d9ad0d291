// The player's status displays: the status canvas's bars and texts, and the immediate-mode
// frame in the top-left corner.

#include <gtest/gtest.h>

#include "../GameWorldTest.h"

#include "combat/StatusC.h"
#include "platform/core/core.h"
#include "platform/ui/ui.h"
#include "player/HealthBarC.h"
#include "player/HealthBarCanvasC.h"

namespace apex::test {
namespace {

// The player and its canvas are built by separate helpers, so a test can choose which displays
// exist and change the pools between frames.
class Hud : public GameWorldTest {
protected:
    void SetUp() override {
        openWorld(3);
        engine->registerScene("Jungle", [](Scene&) {});
        engine->loadSceneNow("Jungle");
    }

    // The pool values hold only until a canvas on the player starts, since that fills health and
    // mana to their maximums in these tests. A test that needs a lower value sets it again after
    // the first frames.
    combat::StatusC& wolf(const int health, const int maxHealth, const float mana, const int maxMana) {
        GameObject& o = GameObject::create("Wolf");
        o.setTag("Player");
        auto& s = o.addComponent<combat::StatusC>();
        s.maxHealth = maxHealth;
        s.health = health;
        s.maxMana = maxMana;
        s.mana = mana;
        return s;
    }
    // The canvas goes on the player's own object, so its player handle is left unset here.
    player::HealthBarCanvasC& canvasOn(combat::StatusC& s) {
        auto& c = s.gameObject().addComponent<player::HealthBarCanvasC>();
        c.hpBar = GameObject::create("hpBar").addComponent<Image>();
        c.mpBar = GameObject::create("mpBar").addComponent<Image>();
        GameObject& expPanel = GameObject::create("ExpPnl");
        GameObject& expBar = GameObject::create("expBar");
        // The experience bar gets a panel as its parent because a quest run hides that panel,
        // which a test then looks up by the path "ExpPnl".
        expBar.setParent(&expPanel, false);
        c.expBar = expBar.addComponent<Image>();
        c.hpText = GameObject::create("hpText").addComponent<Text>();
        c.mpText = GameObject::create("mpText").addComponent<Text>();
        c.expText = GameObject::create("expText").addComponent<Text>();
        c.LevelNo = GameObject::create("LevelNo").addComponent<Text>();
        return c;
    }
    // The list covers one frame and does not add up over time: after three frames the tests still
    // count seven commands.
    const std::vector<GuiCommand>& gui() { return engine->system<UiSystem>().guiCommands(); }
};

TEST_F(Hud, TheCanvasHealthBarFallsAtOneBarPerRealSecondAlsoWhilePaused) {
    struct Case {
        const char* name;
        float timeScale;
    };
    for (const Case c : {Case{"playing", 1.0f}, Case{"paused", 0.0f}, Case{"slow motion", 0.15f}}) {
        SCOPED_TRACE(c.name);
        // The framework has already called SetUp, so each pass closes that world before opening
        // its own. The framework's TearDown then closes the last one.
        TearDown();
        SetUp();
        combat::StatusC& s = wolf(120, 120, 50.0f, 50);
        player::HealthBarCanvasC& canvas = canvasOn(s);
        engine->runFrames(2);
        ASSERT_FLOAT_EQ(canvas.hpBar->fillAmount(), 1.0f);
        // The target becomes 60/120 = 0.5. At 60 frames a second, 15 frames are 0.25 s, so a bar
        // falling by 1.0 per second reads 0.75 and, 15 frames later, 0.5. Scaled time would leave
        // it at 1.0 when paused.
        s.health = 60;
        Time::setTimeScale(c.timeScale);
        engine->runFrames(15);  // a quarter of a real second
        EXPECT_NEAR(canvas.hpBar->fillAmount(), 0.75f, 1e-4f);
        engine->runFrames(15);
        EXPECT_NEAR(canvas.hpBar->fillAmount(), 0.5f, 1e-4f);
        // Another half second at the same rate would take the bar down to 0, so a reading of 0.5
        // shows that it stops at its target.
        engine->runFrames(30);
        EXPECT_NEAR(canvas.hpBar->fillAmount(), 0.5f, 1e-4f) << "the bar stops at the true value";
        // It climbs back the same way.
        s.health = 120;
        engine->runFrames(15);
        EXPECT_NEAR(canvas.hpBar->fillAmount(), 0.75f, 1e-4f);
        // The time scale is set through a static call and is not part of this world's objects, so
        // it is put back before the next pass or test.
        Time::setTimeScale(1.0f);
    }
}

TEST_F(Hud, TheCanvasPrintsWholeManaAndTheFrameItsShortestForm) {
    combat::StatusC& s = wolf(87, 120, 12.5f, 50);
    player::HealthBarCanvasC& canvas = canvasOn(s);
    s.gameObject().addComponent<player::HealthBarC>();
    s.level = 3;
    s.exp = 30;
    s.maxExp = 100;
    engine->runFrames(2);
    // A quest run fills both pools as the canvas starts and hides the level and experience.
    EXPECT_EQ(s.health, 120);
    EXPECT_FLOAT_EQ(s.mana, 50.0f);
    EXPECT_FALSE(canvas.LevelNo->gameObject().activeSelf());
    EXPECT_FALSE(engine->findByPath("ExpPnl")->activeSelf());
    EXPECT_EQ(canvas.expText->text, "30/100");
    EXPECT_FLOAT_EQ(canvas.expBar->fillAmount(), 0.3f);

    // Set again because the start-up fill has replaced the 87 and 12.5 given to wolf.
    s.health = 87;
    // The half point tells the two displays apart: the canvas prints 12/50 and the frame 12.5/50.
    s.mana = 12.5f;
    engine->runFrames(1);
    EXPECT_EQ(canvas.hpText->text, "87/120");
    EXPECT_EQ(canvas.mpText->text, "12/50");
    EXPECT_FLOAT_EQ(canvas.mpBar->fillAmount(), 0.25f);
    // Stops the test on a wrong count, since the loop below would otherwise read past the seven
    // expected entries.
    ASSERT_EQ(gui().size(), 7u);
    struct Drawn {
        GuiCommand::Kind kind;
        Rect rect;
        const char* text;
    };
    // Order counts: the background, the three bars, then the labels for level, health and mana.
    // Bar widths are percentages times 1.6: health 87/120 is 72.5 percent and gives 116, mana
    // 12.5/50 is 25 percent and gives 40, experience 30/100 gives 48.
    const Drawn expected[] = {
        {GuiCommand::Kind::Texture, {20, 20, 310, 115}, ""},
        {GuiCommand::Kind::Texture, {152, 48, 1.6f * 72.5f, 19}, ""},
        {GuiCommand::Kind::Texture, {152, 71, 25.0f * 1.6f, 19}, ""},
        {GuiCommand::Kind::Texture, {152, 94, 1.6f * 30.0f, 8}, ""},
        {GuiCommand::Kind::Label, {24, 86, 50, 50}, "3"},
        {GuiCommand::Kind::Label, {152, 48, 160, 19}, "87/120"},
        {GuiCommand::Kind::Label, {152, 71, 160, 19}, "12.5/50"},
    };
    for (std::size_t i = 0; i < gui().size(); ++i) {
        SCOPED_TRACE(i);
        const GuiCommand& got = gui()[i];
        EXPECT_EQ(got.kind, expected[i].kind);
        EXPECT_FLOAT_EQ(got.rect.x, expected[i].rect.x);
        EXPECT_FLOAT_EQ(got.rect.y, expected[i].rect.y);
        EXPECT_FLOAT_EQ(got.rect.width, expected[i].rect.width);
        EXPECT_FLOAT_EQ(got.rect.height, expected[i].rect.height);
        EXPECT_EQ(got.text, expected[i].text);
    }
}

TEST_F(Hud, APoolWithNoMaximumShowsAnEmptyBar) {
    combat::StatusC& s = wolf(0, 120, 0.0f, 50);
    player::HealthBarCanvasC& canvas = canvasOn(s);
    s.gameObject().addComponent<player::HealthBarC>();
    engine->runFrames(2);
    // The pools are emptied after the canvas has started and filled them. With the maximums at
    // zero as well, a plain division would be 0/0, and the bars have to come out empty instead.
    s.health = 0;
    s.mana = 0.0f;
    s.maxHealth = 0;
    s.maxMana = 0;
    s.exp = 0;
    s.maxExp = 0;
    // The test asks for the experience display to be refreshed, while the health and mana bars
    // follow through the frames alone.
    canvas.UpdateExp();
    // A full bar needs 60 frames to fall to empty at one bar per second, so 70 leave a small
    // margin.
    engine->runFrames(70);
    EXPECT_FLOAT_EQ(canvas.hpBar->fillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(canvas.mpBar->fillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(canvas.expBar->fillAmount(), 0.0f);
    ASSERT_EQ(gui().size(), 7u);
    // Commands 1 to 3 are the health, mana and experience bars; command 0 is the background and
    // keeps its size.
    for (std::size_t bar = 1; bar <= 3; ++bar) EXPECT_FLOAT_EQ(gui()[bar].rect.width, 0.0f) << bar;
    EXPECT_EQ(gui()[5].text, "0/0");
}

TEST_F(Hud, TheFrameDrawsNothingWithoutAPlayerAndTheCanvasGoesWithItsPlayer) {
    GameObject& hudObject = GameObject::create("Hud");
    hudObject.addComponent<player::HealthBarC>();
    engine->runFrames(2);
    EXPECT_TRUE(gui().empty());

    combat::StatusC& s = wolf(100, 100, 50.0f, 50);
    GameObject& canvasObject = GameObject::create("StatusCanvas");
    auto& canvas = canvasObject.addComponent<player::HealthBarCanvasC>();
    // The canvas sits on an object of its own here, so it is told its player directly. Its bars
    // and texts stay unset, and it has to run without them.
    canvas.player = s.gameObject();
    engine->runFrames(2);
    destroy(s.gameObject());
    engine->runFrames(2);
    EXPECT_EQ(engine->findByPath("StatusCanvas"), nullptr);

    // A canvas that never found a player keeps its object.
    GameObject& lonely = GameObject::create("LonelyCanvas");
    // The only player was destroyed above, so this canvas has nothing to find. It must tell never
    // having had a player from having lost one, or it would remove itself like the canvas before
    // it.
    lonely.addComponent<player::HealthBarCanvasC>();
    engine->runFrames(2);
    EXPECT_NE(engine->findByPath("LonelyCanvas"), nullptr);
}

}  // namespace
}  // namespace apex::test
