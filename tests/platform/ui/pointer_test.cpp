// Pointers on the UI: what a press reaches, clicks by mouse, finger and script, looks.

#include <gtest/gtest.h>

#include "UiScene.h"
#include "platform/input/input.h"

namespace apex {
namespace {

using test::makeButton;
using test::makeCanvas;
using test::makeElement;

class PointerTest : public ::testing::Test {
protected:
    // At this size a canvas unit is one pixel, so the tests can use element positions directly as
    // pointer positions.
    void SetUp() override { Screen::setSize(1280, 720); }

    UiSystem& ui() { return engine.system<UiSystem>(); }
    // Press and release both happen before the one step, so this works only as long as the UI
    // notices a button that went down and up within a frame.
    void click(const glm::vec2 at) {
        script.mouseMove(at);
        script.mouseButton(0, true);
        script.mouseButton(0, false);
        engine.step(1 / 60.0);
    }

    Engine engine;
    ScriptedInput& script = ScriptedInput::current();
};

TEST_F(PointerTest, HitTestingPicksTheTopmostUsableControl) {
    GameObject& canvas = makeCanvas(engine);
    Button& lower = makeButton(canvas, "Lower", {100, 100}, {200, 100});
    Button& upper = makeButton(canvas, "Upper", {150, 120}, {200, 100});
    // Lower covers x 100 to 300 and y 100 to 200, Upper x 150 to 350 and y 120 to 220, so this
    // point is in both.
    const glm::vec2 overlap{200, 150};

    EXPECT_EQ(ui().hitTest(overlap), &upper) << "the later sibling draws on top";
    EXPECT_EQ(ui().hitTest({120, 110}), &lower);
    EXPECT_EQ(ui().hitTest({20, 20}), nullptr);
    EXPECT_EQ(ui().hitTest({300, 150}), &upper) << "a rectangle's right edge belongs to its neighbour";

    upper.interactable = false;
    EXPECT_EQ(ui().hitTest(overlap), &lower) << "a greyed-out button lets the press through";
    // Each switch is put back before the next is tried, so only one reason at a time can keep
    // Upper from being hit.
    upper.interactable = true;
    upper.gameObject().setActive(false);
    EXPECT_EQ(ui().hitTest(overlap), &lower) << "a hidden button is not hit";
    upper.gameObject().setActive(true);
    upper.setEnabled(false);
    EXPECT_EQ(ui().hitTest(overlap), &lower) << "a switched-off button is not hit";
}

TEST_F(PointerTest, HigherCanvasesAndPanelsComeFirst) {
    GameObject& hud = makeCanvas(engine, "Hud", 5);
    GameObject& menu = makeCanvas(engine, "Menu", 0);
    Button& onHud = makeButton(hud, "Skill", {0, 0}, {100, 100});
    makeButton(menu, "Play", {0, 0}, {100, 100});
    EXPECT_EQ(ui().hitTest({50, 50}), &onHud) << "sort order beats creation order";

    // An open panel over the HUD: its backdrop takes the press, its own button works.
    GameObject& popup = makeCanvas(engine, "Popup", 10);
    GameObject& panel = makeElement(popup, "Panel", {0, 0}, {640, 360});
    panel.addComponent<Image>();
    Button& close = makeButton(panel, "Close", {500, 0}, {140, 60});
    // The backdrop is an image without a button. It stops the press without being a control, so
    // the answer is null and not the Skill button beneath.
    EXPECT_EQ(ui().hitTest({50, 50}), nullptr);
    EXPECT_EQ(ui().hitTest({550, 30}), &close);
    panel.getComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(ui().hitTest({50, 50}), &onHud);
    // Hidden before the backdrop takes presses again, so that the inactive canvas is the only
    // thing letting this press through.
    popup.setActive(false);
    panel.getComponent<Image>()->raycastTarget = true;
    EXPECT_EQ(ui().hitTest({50, 50}), &onHud) << "a hidden canvas is not hit";
}

TEST_F(PointerTest, CaptionsAndIconsBelongToTheirButton) {
    GameObject& canvas = makeCanvas(engine);
    Button& button = makeButton(canvas, "Eat", {0, 0}, {200, 100});
    GameObject& caption = makeElement(button.gameObject(), "Label", {0, 0}, {200, 100});
    caption.addComponent<Text>().text = "Eat";
    GameObject& icon = makeElement(button.gameObject(), "Icon", {10, 10}, {50, 50});
    icon.addComponent<Image>();
    // This point touches the caption but not the icon, which ends at 60, while the next one is on
    // the icon. Both must lead up to the button that owns them.
    EXPECT_EQ(ui().hitTest({100, 80}), &button);
    EXPECT_EQ(ui().hitTest({20, 20}), &button);
    // With the button greyed out, its caption and icon must not count as something to press in its
    // place.
    button.interactable = false;
    EXPECT_EQ(ui().hitTest({20, 20}), nullptr);
}

TEST_F(PointerTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    GameObject& canvas = makeCanvas(engine);
    int a = 0, b = 0;
    makeButton(canvas, "A", {0, 0}, {100, 100}, &a);
    makeButton(canvas, "B", {200, 0}, {100, 100}, &b);
    engine.step(1 / 60.0);

    click({50, 50});
    EXPECT_EQ(a, 1) << "press and release between two frames is a click";

    // Here the press and the release fall in separate frames, the first over A and the second over
    // B, so neither button sees both.
    script.mouseMove({50, 50});
    script.mouseButton(0, true);
    engine.step(1 / 60.0);
    script.mouseMove({250, 50});
    script.mouseButton(0, false);
    engine.step(1 / 60.0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0) << "a press dragged off its button clicks nothing";

    ASSERT_TRUE(script.tap(250, 50));
    // The extra frames give a second click, made from the same tap, time to show up in the count.
    engine.runFrames(3);
    EXPECT_EQ(b, 1) << "a tap clicks once: it is not also a mouse click";
}

TEST_F(PointerTest, ButtonsShowHoverPressedAndDisabledLooks) {
    GameObject& canvas = makeCanvas(engine);
    Button& button = makeButton(canvas, "A", {0, 0}, {100, 100});
    engine.step(1 / 60.0);
    EXPECT_EQ(button.lookState(), LookState::Normal);
    script.mouseMove({50, 50});
    engine.step(1 / 60.0);
    EXPECT_EQ(button.lookState(), LookState::Hover);
    script.mouseButton(0, true);
    engine.step(1 / 60.0);
    EXPECT_EQ(button.lookState(), LookState::Pressed);
    EXPECT_EQ(button.tint(), button.colors.pressed);
    // Released and moved away before the same step, so the button goes from pressed straight to
    // normal.
    script.mouseButton(0, false);
    script.mouseMove({500, 500});
    engine.step(1 / 60.0);
    EXPECT_EQ(button.lookState(), LookState::Normal);
    button.interactable = false;
    // No step has run since the switch: the disabled look is worked out when asked for, and the
    // tint follows it.
    EXPECT_EQ(button.lookState(), LookState::Disabled);
    EXPECT_EQ(button.tint(), button.colors.disabled);
}

TEST_F(PointerTest, ClickPathSaysWhatStandsInTheWay) {
    GameObject& canvas = makeCanvas(engine);
    int clicks = 0;
    GameObject& panel = makeElement(canvas, "Panel", {0, 0}, {640, 360});
    makeButton(panel, "Play", {0, 0}, {100, 50}, &clicks);
    // It shares the counter with Play, so a total of zero below rules out a click on either.
    Button& locked = makeButton(panel, "Locked", {0, 100}, {100, 50}, &clicks);
    locked.interactable = false;
    makeElement(panel, "Title", {0, 200}, {100, 50}).addComponent<Text>();

    struct Case {
        std::string path;
        bool hidePanel;
        const char* says;
    };
    const Case cases[] = {
        {"Canvas/Panel/Nope", false, "there is no object at Canvas/Panel/Nope"},
        {"Canvas/Panel/Play", true, "Canvas/Panel/Play is hidden (Canvas/Panel is inactive)"},
        {"Canvas/Panel/Title", false, "Canvas/Panel/Title has no button"},
        {"Canvas/Panel/Locked", false, "Canvas/Panel/Locked is not interactable"},
    };
    for (const auto& c : cases) {
        // Set on every pass, so the case that hides the panel does not carry over into the next
        // one.
        panel.setActive(!c.hidePanel);
        std::string error;
        EXPECT_FALSE(ui().clickPath(c.path, error)) << c.path;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    EXPECT_EQ(clicks, 0);
    panel.setActive(true);
    std::string error;
    // The same path that failed while the panel was hidden now works, and the click is counted
    // without a frame being run.
    EXPECT_TRUE(ui().clickPath("Canvas/Panel/Play", error)) << error;
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, ClickPathIsStoppedByWhatLiesOnTop) {
    GameObject& menu = makeCanvas(engine, "Menu", 0);
    int plays = 0, agrees = 0;
    makeButton(menu, "Play", {540, 300}, {200, 100}, &plays);
    // Starts at x 1400, past the 1280 wide screen.
    makeButton(menu, "Off", {1400, 300}, {200, 100}, &plays);
    GameObject& consent = makeCanvas(engine, "Privacy", 10);
    GameObject& dialog = makeElement(consent, "Dialog", {0, 0}, {1280, 720});
    dialog.addComponent<Image>();
    makeButton(dialog, "Agree", {540, 500}, {200, 100}, &agrees);

    std::string error;
    EXPECT_FALSE(ui().clickPath("Menu/Play", error));
    // The click is aimed at the button's centre: 540 + 100 = 640 and 300 + 50 = 350. The dialog
    // fills the screen on a higher canvas, so it is what lies there.
    EXPECT_NE(error.find("Menu/Play is covered by Privacy/Dialog, which would take the click at 640,350"), std::string::npos)
        << error;
    // Agree lies on the same dialog, but as its child it is drawn above it and is not covered.
    EXPECT_TRUE(ui().clickPath("Privacy/Dialog/Agree", error)) << error;
    consent.setActive(false);
    EXPECT_TRUE(ui().clickPath("Menu/Play", error)) << error;
    EXPECT_FALSE(ui().clickPath("Menu/Off", error));
    EXPECT_NE(error.find("off the screen"), std::string::npos) << error;
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(agrees, 1);
}

TEST_F(PointerTest, ListenersMayClearTheirListWhileRunning) {
    GameObject& canvas = makeCanvas(engine);
    Button& b = makeButton(canvas, "Once", {0, 0}, {100, 100});
    int calls = 0;
    // Clears the whole list, itself included, during the call. The second listener must still run
    // in this round, so the first click adds 2 and the next adds nothing.
    b.onClick.addListener([&] {
        ++calls;
        b.onClick.removeAllListeners();
    });
    b.onClick.addListener([&] { ++calls; });
    click({50, 50});
    click({50, 50});
    EXPECT_EQ(calls, 2) << "both ran the first time, none the second";
}

TEST_F(PointerTest, TogglesFlipAndShowTheirCheckmark) {
    GameObject& canvas = makeCanvas(engine);
    GameObject& box = makeElement(canvas, "Music", {0, 0}, {50, 50});
    box.addComponent<Image>();
    Toggle& toggle = box.addComponent<Toggle>();
    GameObject& mark = makeElement(box, "Check", {5, 5}, {40, 40});
    // The toggle drives this object's active state. A new toggle is off, so the mark is hidden
    // after the first frame.
    toggle.checkmark = &mark;
    std::vector<bool> seen;
    toggle.onValueChanged.addListener([&](const bool on) { seen.push_back(on); });
    engine.step(1 / 60.0);
    EXPECT_FALSE(mark.activeSelf());
    click({25, 25});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(mark.activeSelf());
    // It is already on, so this must not notify: the values seen come from the two clicks alone.
    toggle.setIsOn(true);
    click({10, 10});
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace apex
