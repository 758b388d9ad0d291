// The input layer read the way game code reads it, fed by the scripted backend.

#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "platform/input/input.h"

namespace apex {
namespace {

// Counts, from its own update, the frames in which it saw a key go down.
class DownCounter final : public Component {
public:
    std::string key = "A";
    int downs = 0;
    // Adds one for a frame in which the key went down, however long it is held afterwards.
    void update() override { downs += Input::getKeyDown(key) ? 1 : 0; }
};

class InputTest : public ::testing::Test {
protected:
    // The screen size is shared state that a test may change, so it is set both before and after
    // each test.
    void SetUp() override { Screen::setSize(1280, 720); }
    void TearDown() override { Screen::setSize(1280, 720); }

    // The three answers about a key in one value, so a single comparison checks the whole state of
    // a frame.
    struct Reading {
        bool held, down, up;
        friend bool operator==(const Reading&, const Reading&) = default;
    };
    static Reading read(const char* key) { return {Input::getKey(key), Input::getKeyDown(key), Input::getKeyUp(key)}; }

    Engine engine;
    // Declared after the engine because members are built in this order, and the script fetched
    // here is the one that feeds that engine.
    ScriptedInput& script = ScriptedInput::current();
};

TEST_F(InputTest, KeyEdgesLastExactlyOneFrame) {
    auto& a = engine.createObject("a").addComponent<DownCounter>();
    auto& b = engine.createObject("b").addComponent<DownCounter>();
    // The script only queues the event; the key reads as down once the next step has begun a frame
    // with it.
    script.key("down", "A");
    engine.step(1 / 60.0);
    EXPECT_EQ(read("A"), (Reading{true, true, false}));
    engine.step(1 / 60.0);
    EXPECT_EQ(read("A"), (Reading{true, false, false}));
    script.key("up", "A");
    engine.step(1 / 60.0);
    // The frame the key comes up it still counts as held: the back key reads
    // "held and released" in that frame.
    EXPECT_EQ(read("A"), (Reading{true, false, true}));
    engine.step(1 / 60.0);
    EXPECT_EQ(read("A"), (Reading{false, false, false}));
    // Two components both see the same press: reading an edge does not use it up for the next
    // reader.
    EXPECT_EQ(a.downs, 1);
    EXPECT_EQ(b.downs, 1);
}

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesIsOnePress) {
    auto& counter = engine.createObject("c").addComponent<DownCounter>();
    counter.key = "Escape";
    engine.step(1 / 60.0);
    script.key("press", "Escape");
    engine.step(1 / 60.0);
    // Both edges fall into one frame, and the key still counts as held in it, so a tap shorter
    // than a frame is not lost.
    EXPECT_EQ(read("Escape"), (Reading{true, true, true}));
    engine.runFrames(3);
    EXPECT_EQ(read("Escape"), (Reading{false, false, false}));
    EXPECT_EQ(counter.downs, 1);
    // A second down while already held is not a new press.
    script.key("down", "Escape");
    script.key("down", "Escape");
    engine.step(1 / 60.0);
    engine.step(1 / 60.0);
    // One press from before and one from the two downs together.
    EXPECT_EQ(counter.downs, 2);
}

TEST_F(InputTest, KeyNamesIgnoreCase) {
    script.key("down", "escape");
    engine.step(1 / 60.0);
    EXPECT_TRUE(Input::getKeyDown("Escape"));
    std::string error;
    // "tap" is not an action the script knows. The call returns false and the message lists the
    // ones it accepts.
    EXPECT_FALSE(script.key("tap", "A", &error));
    EXPECT_NE(error.find("down, up or press"), std::string::npos);
}

TEST_F(InputTest, HoldLastsItsGameTime) {
    script.hold("R", 0.5);
    int heldFrames = 0;
    int upFrame = -1;
    for (int frame = 0; frame < 40; ++frame) {
        engine.step(1 / 60.0);
        if (Input::getKey("R")) ++heldFrames;
        if (Input::getKeyUp("R")) upFrame = frame;
    }
    // Down for 30 frames (0.5 s), released as the 31st begins.
    EXPECT_EQ(upFrame, 30);
    // One more than the 30 frames of the hold, because the key still reads as held in the frame it
    // comes up: frames 0 to 30.
    EXPECT_EQ(heldFrames, 31);
}

TEST_F(InputTest, HoldWaitsWhileTheGameIsPaused) {
    Time::setTimeScale(0.0f);
    script.hold("R", 0.1);
    // Thirty frames would be long enough for a hold of 0.1 s, but no game time passes at scale
    // zero.
    engine.runFrames(30);
    EXPECT_TRUE(Input::getKey("R"));
    Time::setTimeScale(1.0f);
    // 0.1 s takes six frames; the remaining two leave room for the release frame, in which the key
    // still reads as held.
    engine.runFrames(8);
    EXPECT_FALSE(Input::getKey("R"));
}

TEST_F(InputTest, AxesAddKeysAndFedValuesWithinOne) {
    struct Case {
        const char* fed;
        float fedValue;
        std::vector<const char*> keys;
        const char* axis;
        float expected;
    };
    // Key and fed value are added and then limited to the range -1 to 1. With 0.5 fed, "Right"
    // gives 1.5, cut to 1, and "Left" gives -0.5. Opposite keys cancel out, a fed 3 is cut to 1,
    // and an axis with no binding reads 0.
    const Case cases[] = {
        {"Horizontal", 0.5f, {}, "Horizontal", 0.5f},
        {"Horizontal", 0.5f, {"Right"}, "Horizontal", 1.0f},
        {"Horizontal", 0.5f, {"Left"}, "Horizontal", -0.5f},
        {"Horizontal", 0.0f, {"Left", "Right"}, "Horizontal", 0.0f},
        {"Vertical", 3.0f, {}, "Vertical", 1.0f},
        {"Vertical", 0.0f, {"Down"}, "Vertical", -1.0f},
        {"Jump", 0.0f, {"Space"}, "Jump", 1.0f},
        {"Horizontal", 0.0f, {}, "Nothing bound", 0.0f},
    };
    for (const auto& c : cases) {
        // A new engine for each case, so keys held and values fed in one do not leak into the
        // next. The script has to be fetched again, since the fixture's one feeds the other
        // engine.
        Engine local;
        ScriptedInput& in = ScriptedInput::current();
        in.axis(c.fed, c.fedValue);
        for (const char* k : c.keys) in.key("down", k);
        local.step(1 / 60.0);
        EXPECT_FLOAT_EQ(Input::getAxis(c.axis), c.expected) << c.axis << " fed " << c.fedValue;
        local.step(1 / 60.0);
        EXPECT_FLOAT_EQ(Input::getAxis(c.axis), c.expected) << "a fed axis stays until changed";
    }
}

TEST_F(InputTest, ButtonsReadTheirBoundKeys) {
    script.mouseButton(1, true);  // the right mouse button is a "Fire2" key
    engine.step(1 / 60.0);
    EXPECT_TRUE(Input::getButtonDown("Fire2"));
    script.key("down", "Left Ctrl");
    engine.step(1 / 60.0);
    // A button has one state for all its keys. A second key going down while the first is held
    // changes nothing, and the button comes up only with the last of them.
    EXPECT_FALSE(Input::getButtonDown("Fire2")) << "already held through the mouse";
    script.mouseButton(1, false);
    engine.step(1 / 60.0);
    EXPECT_FALSE(Input::getButtonUp("Fire2")) << "Left Ctrl still holds it";
    EXPECT_TRUE(Input::getButton("Fire2"));
    script.key("up", "Left Ctrl");
    engine.step(1 / 60.0);
    EXPECT_TRUE(Input::getButtonUp("Fire2"));
    // The on-screen button's own key.
    script.key("press", "Fire2");
    engine.step(1 / 60.0);
    EXPECT_TRUE(Input::getButtonDown("Fire2"));
}

TEST_F(InputTest, BindingsComeFromTheSettings) {
    // A list separated by commas replaces the default keys. The settings are written before the
    // local engine is created, so its input starts out with them.
    Settings::set("input.button.Fire2", std::string("K, L"));
    Settings::set("input.axis.Horizontal.negative", std::string("Q"));
    {
        Engine local;
        ScriptedInput& in = ScriptedInput::current();
        in.key("down", "L");
        in.key("down", "Q");
        local.step(1 / 60.0);
        EXPECT_TRUE(Input::getButtonDown("Fire2"));
        EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), -1.0f);
        // Released and stepped first, so that Q no longer pulls the axis when "Left" is tried.
        in.key("up", "Q");
        local.step(1 / 60.0);
        in.key("down", "Left");
        local.step(1 / 60.0);
        EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.0f) << "Left is no longer bound";
    }
    // The settings are shared by the whole process; clearing them gives later tests the default
    // bindings again.
    Settings::clear();
}

// What the player's own keys mean to the game: the letter block steers, J and the
// locked mouse attack, the other game keys keep their letters.
TEST_F(InputTest, PhysicalKeysReachTheGameThroughTheKeyMap) {
    // One physical key pressed for one frame, and what the game should then read: whether the
    // named game key is held, and where the two axes stand.
    struct Case {
        const char* physical;  // "Mouse0" is pressed as the mouse's left button
        bool locked;
        const char* gameKey;
        bool held;
        float horizontal;
        float vertical;
    };
    // Steering and game keys are separate results of one press. The letter A moves left but leaves
    // the game's "A" up, while "J" and "Pad X" press the game's "A" and do not steer. "Left" does
    // both: it keeps its own name and moves left. The left mouse button becomes "A" only while the
    // pointer is locked; otherwise it stays "Mouse0".
    const Case cases[] = {
        {"A", true, "A", false, -1.0f, 0.0f},  // steers left, never attacks
        {"D", false, "D", true, 1.0f, 0.0f},
        {"W", false, "A", false, 0.0f, 1.0f},
        {"S", false, "A", false, 0.0f, -1.0f},
        {"Left", false, "Left", true, -1.0f, 0.0f},
        {"Right", false, "A", false, 1.0f, 0.0f},
        {"Up", false, "A", false, 0.0f, 1.0f},
        {"J", false, "A", true, 0.0f, 0.0f},
        {"Pad X", false, "A", true, 0.0f, 0.0f},
        {"Mouse0", true, "A", true, 0.0f, 0.0f},
        {"Mouse0", false, "A", false, 0.0f, 0.0f},  // clicking the menus
        {"Mouse0", false, "Mouse0", true, 0.0f, 0.0f},
        {"R", false, "R", true, 0.0f, 0.0f},
        {"Escape", false, "Escape", true, 0.0f, 0.0f},
        {"Pad Start", false, "Escape", true, 0.0f, 0.0f},
        {"Backspace", false, "Backspace", true, 0.0f, 0.0f},  // the name field still hears it
    };
    for (const auto& c : cases) {
        Engine local;
        InputSystem& input = Input::system();
        input.pointerLocked = c.locked;
        // The mouse button arrives as its own kind of event, not as a physical key with a name.
        if (std::string_view(c.physical) == "Mouse0") input.push(InputEvent::mouseButton(0, true));
        else input.push(InputEvent::physicalKey(c.physical, true));
        local.step(1 / 60.0);
        const std::string what = std::string(c.physical) + (c.locked ? " (locked)" : "");
        EXPECT_EQ(Input::getKey(c.gameKey), c.held) << what << " as " << c.gameKey;
        // After a single step a key that is held has also just gone down, so one expected value
        // serves both checks.
        EXPECT_EQ(Input::getKeyDown(c.gameKey), c.held) << what << " as " << c.gameKey;
        EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), c.horizontal) << what;
        EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), c.vertical) << what;
    }
}

TEST_F(InputTest, ScriptsPressTheGameKeysThemselves) {
    // A scripted key is already a game key and skips the key map. The same letter pressed as a
    // physical key would steer left and not attack.
    script.key("down", "A");
    engine.step(1 / 60.0);
    EXPECT_TRUE(Input::getKeyDown("A"));
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.0f) << "the game's A attacks, it does not steer";
}

TEST_F(InputTest, AGameKeyHeldFromTwoPlacesComesUpWithTheLast) {
    InputSystem& input = Input::system();
    input.pointerLocked = true;
    input.push(InputEvent::physicalKey("J", true));
    input.push(InputEvent::mouseButton(0, true));
    engine.step(1 / 60.0);
    // Two sources press the same game key in one frame, and the game sees a single press.
    EXPECT_EQ(read("A"), (Reading{true, true, false}));
    // The lock ends mid-press: the button still lets go of the attack it started.
    input.pointerLocked = false;
    input.push(InputEvent::physicalKey("J", false));
    engine.step(1 / 60.0);
    EXPECT_EQ(read("A"), (Reading{true, false, false})) << "the mouse still holds it";
    input.push(InputEvent::mouseButton(0, false));
    engine.step(1 / 60.0);
    // The last source has let go, so only now does the up edge appear, again with the key still
    // read as held for that frame.
    EXPECT_EQ(read("A"), (Reading{true, false, true}));
    engine.step(1 / 60.0);
    EXPECT_EQ(read("A"), (Reading{false, false, false}));
}

TEST_F(InputTest, TheKeyMapComesFromTheSettings) {
    struct Case {
        const char* setting;
        const char* physical;
        bool attacks;
        float horizontal;
    };
    // The setting lists the physical keys that press the game's "A" and replaces the default list,
    // so "J" stops attacking once "K, Mouse0" is set. An empty setting leaves the attack without a
    // key. Steering is not affected by it: a physical A still gives -1.
    const Case cases[] = {
        {"K, Mouse0", "K", true, 0.0f},
        {"K, Mouse0", "J", false, 0.0f},
        {"A", "A", true, -1.0f},  // the letter back on the attack: it steers as well
        {"", "J", false, 0.0f},
    };
    for (const auto& c : cases) {
        Settings::set("input.key.A", std::string(c.setting));
        {
            Engine local;
            Input::system().push(InputEvent::physicalKey(c.physical, true));
            local.step(1 / 60.0);
            EXPECT_EQ(Input::getKey("A"), c.attacks) << "input.key.A = \"" << c.setting << "\", " << c.physical;
            EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), c.horizontal) << c.setting << ", " << c.physical;
        }
        Settings::clear();
    }
}

TEST_F(InputTest, MouseAxesAreThisFramesMotion) {
    // Gives the pointer a known starting point, so that the next move has a definite length.
    script.mouseMove({100, 100});
    engine.step(1 / 60.0);
    script.mouseMove({110, 95});
    engine.step(1 / 60.0);
    // Ten pixels to the right read as 1.0, so a pixel counts 0.1. Going from y = 100 to 95 is five
    // pixels up and reads as +0.5, because screen positions grow downwards.
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), 0.5f) << "moving up the screen is positive";
    EXPECT_EQ(Input::mousePosition(), glm::vec2(110, 95));
    engine.step(1 / 60.0);
    // No movement in this frame, so the axis falls back to 0 and does not keep its last value like
    // a fed axis.
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 0.0f);
    EXPECT_FALSE(Input::lastInputWasTouch());
}

TEST_F(InputTest, TapBeginsInOneFrameAndEndsInTheNext) {
    // Twice the 1280x720 reference size in both directions, so a tap at (640, 360) has to land at
    // (1280, 720).
    Screen::setSize(2560, 1440);
    ASSERT_TRUE(script.tap(640, 360));
    engine.step(1 / 60.0);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::getTouch(0).position, glm::vec2(1280, 720)) << "reference point scaled to the screen";
    EXPECT_TRUE(Input::lastInputWasTouch());
    EXPECT_FALSE(Input::getMouseButtonDown(0)) << "a touch is not also a click";
    engine.step(1 / 60.0);
    // The finger stays in the list for the frame in which it ends, so game code can see the Ended
    // phase; it is gone one frame later.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    engine.step(1 / 60.0);
    EXPECT_EQ(Input::touchCount(), 0);

    std::string error;
    // Tap points are checked against the reference size. 1300 is too far right for a width of
    // 1280, although the screen itself is 2560 wide.
    EXPECT_FALSE(script.tap(1300, 10, &error));
    EXPECT_NE(error.find("1280x720"), std::string::npos);
}

TEST_F(InputTest, DraggedFingerMovesThenStaysStill) {
    InputSystem& input = Input::system();
    // The 7 identifies the finger; the later events carry it too, so they continue this touch and
    // do not begin another.
    input.push(InputEvent::touch(InputEvent::Kind::TouchBegan, 7, {10, 10}));
    engine.step(1 / 60.0);
    input.push(InputEvent::touch(InputEvent::Kind::TouchMoved, 7, {15, 30}));
    engine.step(1 / 60.0);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    // The distance since the last frame: 15 - 10 and 30 - 10.
    EXPECT_EQ(Input::getTouch(0).deltaPosition, glm::vec2(5, 20));
    // A frame without an event for a finger that is still down turns it Stationary, with no
    // movement.
    engine.step(1 / 60.0);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::getTouch(0).deltaPosition, glm::vec2(0, 0));
    input.push(InputEvent::touch(InputEvent::Kind::TouchCanceled, 7, {15, 30}));
    engine.step(1 / 60.0);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, PointerLockAndVisibilityAreKept) {
    EXPECT_FALSE(Input::pointerLocked());
    Input::setPointerLocked(true);
    Input::setPointerVisible(false);
    // The lock and the visibility are settings, not events of one frame, so they must still stand
    // after two frames.
    engine.runFrames(2);
    EXPECT_TRUE(Input::pointerLocked());
    EXPECT_FALSE(Input::pointerVisible());
}

// The touch controls belong to the game screen: they show while a host is shown, and go
// with it when its screen (or a parent of it) is hidden or destroyed, however many hosts
// come and go.
TEST_F(InputTest, TouchControlsShowOnlyWhileAShownScreenHostsThem) {
    InputSystem& input = Input::system();
    EXPECT_FALSE(input.touchControlsShown()) << "a menu has no touch controls";

    GameObject& canvas = engine.createObject("canvas");
    GameObject& buttons = engine.createObject("buttons");
    buttons.setParent(&canvas);
    // The component's presence on an active object is what asks for the touch controls; nothing
    // else in this test turns them on.
    buttons.addComponent<TouchControlsHost>();
    engine.step(1 / 60.0);
    EXPECT_TRUE(input.touchControlsShown());

    buttons.setActive(false);  // the briefing hides the game's buttons
    // Read without a step in between: hiding a host takes the controls away at once, and showing
    // it brings them back just as quickly.
    EXPECT_FALSE(input.touchControlsShown());
    buttons.setActive(true);
    canvas.setActive(false);  // a parent hidden hides them as well
    EXPECT_FALSE(input.touchControlsShown());
    canvas.setActive(true);
    EXPECT_TRUE(input.touchControlsShown());

    GameObject& other = engine.createObject("sandbox");
    // A second host, under no common parent with the first. Destroying the first must withdraw
    // only its own claim, so the controls stay until this one is hidden as well.
    other.addComponent<TouchControlsHost>();
    engine.step(1 / 60.0);
    engine.destroy(buttons);
    engine.step(1 / 60.0);
    EXPECT_TRUE(input.touchControlsShown()) << "the other host still holds them";
    other.setActive(false);
    EXPECT_FALSE(input.touchControlsShown());
}

}  // namespace
}  // namespace apex
