// Text fields, the immediate-mode GUI pass, and requests to the device.

#include <gtest/gtest.h>

#include "UiScene.h"
#include "platform/input/input.h"

namespace apex {

// The renderer's picture type lives in its own library; a bare one stands in here.
struct Texture {
    int id = 0;
};

namespace {

using test::makeCanvas;
using test::makeElement;

// One field of 300 by 60 at (100, 100) with a limit of 8 characters. It covers x 100 to 400 and y
// 100 to 160, which is what the pointer positions in the tests rely on. The two listeners append
// to vectors, so a test can compare the exact sequence of notifications and not just the final
// text.
class FieldTest : public ::testing::Test {
protected:
    FieldTest() {
        GameObject& canvas = makeCanvas(engine);
        GameObject& o = makeElement(canvas, "Name", {100, 100}, {300, 60});
        o.addComponent<Image>();
        field = &o.addComponent<InputField>();
        field->characterLimit = 8;
        field->placeholder = "Your name";
        GameObject& label = makeElement(o, "Text", {0, 0}, {300, 60});
        field->textComponent = &label.addComponent<Text>();
        GameObject& hint = makeElement(o, "Placeholder", {0, 0}, {300, 60});
        field->placeholderComponent = &hint.addComponent<Text>();
        field->onValueChanged.addListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.addListener([this](const std::string& t) { ended.push_back(t); });
        engine.step(1 / 60.0);
    }

    UiSystem& ui() { return engine.system<UiSystem>(); }

    // Before the engine: the field still ends its edit as the engine takes it down.
    std::vector<std::string> changes;
    std::vector<std::string> ended;
    Engine engine;
    ScriptedInput& script = ScriptedInput::current();
    InputField* field = nullptr;
};

TEST_F(FieldTest, TypingNeedsFocusAndStopsAtTheLimit) {
    // The result says whether a focused field took the typing, not whether the characters fitted:
    // the "!" below meets a full field and still gives true.
    EXPECT_FALSE(ui().typeText("Rex")) << "no field has focus";
    std::string error;
    ASSERT_TRUE(ui().clickPath("Canvas/Name", error)) << error;
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(ui().typeText("Sabre"));
    // Five characters are in and five more arrive, so the limit of 8 keeps "too" and drops "th".
    EXPECT_TRUE(ui().typeText("tooth"));
    EXPECT_EQ(field->text(), "Sabretoo");
    EXPECT_TRUE(ui().typeText("!"));
    EXPECT_EQ(field->text(), "Sabretoo");
    EXPECT_EQ(changes, (std::vector<std::string>{"Sabre", "Sabretoo"})) << "a full field reports no change";
    // No frame has run since the typing, so the shown text and the placeholder must be up to date
    // by the time typeText returns.
    EXPECT_EQ(field->textComponent->text, "Sabretoo");
    EXPECT_FALSE(field->placeholderComponent->gameObject().activeSelf());
}

TEST_F(FieldTest, TheLimitCountsCharactersNotBytes) {
    field->characterLimit = 4;
    field->focus();
    ui().typeText("Zoë Ñu");  // the fourth character is a space, two of them take two bytes
    EXPECT_EQ(field->text(), "Zoë ");
    // The first backspace takes the space and the second the ë. Removing a single byte there would
    // leave half a character behind.
    field->backspace();
    field->backspace();
    EXPECT_EQ(field->text(), "Zo") << "backspace removes a whole character";
}

TEST_F(FieldTest, DeviceTypingBackspaceAndReturn) {
    ASSERT_TRUE(script.tap(150, 130));
    engine.runFrames(2);
    ASSERT_TRUE(field->isFocused());
    script.type("Tigr");
    engine.step(1 / 60.0);
    // Sent a frame after the letters, so the order is beyond doubt: "Tigr" is in the field before
    // Backspace takes the r.
    script.key("press", "Backspace");
    engine.step(1 / 60.0);
    EXPECT_EQ(field->text(), "Tig");
    // Return both drops the focus and reports the text, once. The "er" typed afterwards therefore
    // finds no field to go to.
    script.key("press", "Return");
    engine.step(1 / 60.0);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Tig"}));
    script.type("er");
    engine.step(1 / 60.0);
    EXPECT_EQ(field->text(), "Tig") << "an unfocused field takes no typing";
}

TEST_F(FieldTest, PressingElsewhereEndsTheEdit) {
    field->focus();
    ui().typeText("Leo");
    // Well outside the field, and on no other control, so losing focus does not depend on
    // something else taking the press.
    script.mouseMove({900, 600});
    script.mouseButton(0, true);
    script.mouseButton(0, false);
    engine.step(1 / 60.0);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Leo"}));
}

// Draws the HUD frame of the player's status every GUI pass.
class StatusFrame final : public Component {
public:
    TextureRef frame;
    int passes = 0;
    // The tests read the commands by index: texture 0, label 1, box 2. The call with no texture
    // takes no index, so four calls give three commands, and reordering them breaks the checks.
    void drawImmediateGui() override {
        ++passes;
        Gui::drawTexture({10, 10, 200, 60}, frame);
        Gui::drawTexture({10, 80, 10, 10}, nullptr);  // an unset bar draws nothing
        // This style is gone when the method returns, yet the test reads its font size from the
        // command later, so the command has to keep its own copy.
        GuiStyle style;
        style.fontSize = 18;
        style.alignment = TextAnchor::MiddleCenter;
        Gui::label({20, 20, 50, 50}, "7", style);
        Gui::box({0, 0, 300, 100});
    }
};

class GuiTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(GuiTest, CommandsAreRecordedFreshEachPass) {
    auto& hud = engine.createObject("Hud").addComponent<StatusFrame>();
    hud.frame = std::make_shared<const Texture>();
    UiSystem& ui = engine.system<UiSystem>();
    engine.step(1 / 60.0);
    ASSERT_EQ(ui.guiCommands().size(), 3u);
    EXPECT_EQ(ui.guiCommands()[0].kind, GuiCommand::Kind::Texture);
    EXPECT_EQ(ui.guiCommands()[0].texture, hud.frame);
    EXPECT_EQ(ui.guiCommands()[1].kind, GuiCommand::Kind::Label);
    EXPECT_EQ(ui.guiCommands()[1].text, "7");
    EXPECT_EQ(ui.guiCommands()[1].style.fontSize, 18);
    EXPECT_EQ(ui.guiCommands()[1].rect, (Rect{20, 20, 50, 50}));
    EXPECT_EQ(ui.guiCommands()[2].kind, GuiCommand::Kind::Box);

    engine.step(1 / 60.0);
    EXPECT_EQ(ui.guiCommands().size(), 3u) << "cleared before each pass, not piled up";
    // An inactive object gets no GUI call, so the third step leaves passes at 2. The list must
    // still be emptied, even though nothing draws.
    hud.gameObject().setActive(false);
    engine.step(1 / 60.0);
    EXPECT_TRUE(ui.guiCommands().empty());
    EXPECT_EQ(hud.passes, 2);

    // Emptied first, so that the message looked for below can only come from the late label.
    Log::clear();
    Gui::label({0, 0, 10, 10}, "late");
    EXPECT_TRUE(ui.guiCommands().empty()) << "outside the pass nothing is recorded";
    EXPECT_TRUE(Log::contains("outside the GUI pass"));
}

TEST_F(GuiTest, AHudDrawingFirstInTheFrameIsNotLost) {
    // No canvas made the UI system: the HUD's first draw does, inside the pass.
    engine.createObject("Hud").addComponent<StatusFrame>().frame = std::make_shared<const Texture>();
    engine.step(1 / 60.0);
    // Asked for only after the step: fetching the UI system earlier would bring it into being
    // before the draw and miss the case under test.
    EXPECT_EQ(engine.system<UiSystem>().guiCommands().size(), 3u);
}

TEST(ApplicationTest, LinksAndQuitAreRecorded) {
    // The recorded links, the quit request and the handler belong to the whole program, so the
    // test resets them before and after itself.
    Application::reset();
    Log::clear();
    std::vector<std::string> handled;
    // The handler answers with nothing on success and with a reason on failure, and openUrl hands
    // that answer back to its caller.
    Application::setUrlHandler([&](const std::string& url) -> std::optional<std::string> {
        handled.push_back(url);
        if (url.empty()) return "there is no address";
        return std::nullopt;
    });
    EXPECT_EQ(Application::openUrl("https://apex-game.example/store"), std::nullopt);
    EXPECT_EQ(Application::openUrl(""), "there is no address");
    EXPECT_TRUE(Log::contains("Open URL: https://apex-game.example/store"));
    // The failed address is listed too: this records what was asked for, and failedLinks what went
    // wrong.
    EXPECT_EQ(Application::openedUrls(), (std::vector<std::string>{"https://apex-game.example/store", ""}));
    EXPECT_EQ(handled.size(), 2u);
    ASSERT_EQ(Application::failedLinks().size(), 1u) << "a failure is kept for the screen to show";
    EXPECT_EQ(Application::failedLinks()[0].reason, "there is no address");
    EXPECT_TRUE(Log::contains("could not be opened: there is no address"));
    EXPECT_FALSE(Application::quitRequested());
    Application::quit();
    EXPECT_TRUE(Application::quitRequested());
    // The handler refers to the local vector above, so it must be taken out before this test
    // returns.
    Application::setUrlHandler(nullptr);
    Application::reset();
}

}  // namespace
}  // namespace apex
