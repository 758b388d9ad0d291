// The main menu scene and the shop as the player finds them: what the screens show after a
// press, and that their texts stay inside their boxes. Built by the real scene builders on
// the headless platform, with adverts off (no connection).

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "content/Scenes.h"
#include "platform/core/core.h"
#include "platform/kit/kit.h"
#include "platform/render/Texture.h"
#include "platform/store/store.h"
#include "platform/ui/ui.h"

namespace apex {
namespace {

// Drives the game through a fresh engine for each test: a scene is loaded, controls are pressed by
// their hierarchy path, and the texts, visibility and rectangles that result are read back. The
// fixture puts settings, log, application state and an in-memory save store in place before the
// engine is built and its scenes registered. A test first calls open or openShop, since the other
// helpers look objects up in the loaded scene. Each press is followed by a frame, so the checks
// see the screen after it has reacted. Coins are put in the wallet before the shop is opened.
class MenuScreens : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::clear();
        Settings::set("net.reachability", std::string("off"));
        Log::clear();
        Application::reset();
        store = SaveStore::openInMemory();
        // The store is handed over as a raw pointer while the fixture keeps ownership, so TearDown
        // has to clear it before the store is freed.
        SaveStore::setCurrent(store.get());
        Prefs::setInt("Policy", 2);
        Prefs::setInt("Started", 1);
        engine = std::make_unique<Engine>();
        content::registerScenes(*engine);
    }
    void TearDown() override {
        // Teardown runs opposite to setup: the engine goes while a current store still exists, in
        // case its objects reach for it as they are destroyed.
        engine.reset();
        SaveStore::setCurrent(nullptr);
        store.reset();
    }

    void open(const std::string& scene) {
        engine->loadSceneNow(scene);
        engine->runFrames(2);
    }
    // The shop is part of the MainMenu scene and is reached by two presses, the second on the
    // bonus panel that stands in between. No other scene is loaded, so MainMenu and InApp paths
    // can both be used afterwards.
    void openShop() {
        open("MainMenu");
        click("MainMenu/MainPanel/ShopBtn");
        click("MainMenu/getBonusPnl/ShopBtn");
    }
    void click(const std::string& path) {
        std::string error;
        // A failed assertion leaves only this helper: the calling test carries on with the press
        // not made, and its later checks may fail as a consequence.
        ASSERT_TRUE(engine->system<UiSystem>().clickPath(path, error)) << error;
        engine->runFrames(1);
    }
    GameObject& at(const std::string& path) {
        GameObject* o = engine->findByPath(path);
        if (!o) ADD_FAILURE() << "no object " << path;
        return *o;
    }
    std::string text(const std::string& path) { return at(path).getComponent<Text>()->text; }
    // Asks about the whole chain of parents, so an object that is itself switched on still counts
    // as hidden inside a closed panel.
    bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
    Rect rect(const std::string& path) { return at(path).getComponent<RectTransform>()->screenRect(); }

    std::unique_ptr<SaveStore> store;
    std::unique_ptr<Engine> engine;
};

// The comparisons are strict, so boxes that only share an edge do not overlap: with one spanning x
// 0 to 10 and the other 10 to 20, 10 < 10 is false.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

TEST_F(MenuScreens, TheShopsNameAndPriceStayClearOfItsButtonAndLongTextsAreCut) {
    openShop();
    click("InApp/ItemsPanel/SkinsList/SkinSnowLeopard");
    EXPECT_EQ(text("InApp/PricePanel/ItemName"), "Snow Leopard");
    for (const char* button : {"InApp/PricePanel/buyy", "InApp/PricePanel/playbtn"})
        for (const char* label : {"InApp/PricePanel/ItemName", "InApp/PricePanel/Playerprice"}) {
            SCOPED_TRACE(std::string(label) + " / " + button);
            EXPECT_FALSE(overlap(rect(label), rect(button)));
        }
    // Names of any length stay in their boxes: the item, the player's name, the tiles.
    for (const char* label : {"InApp/PricePanel/ItemName", "InApp/TopBar/PlayerNameInApp",
                              "InApp/ItemsPanel/SkinsList/SkinSnowLeopard/Text", "MainMenu/NameBtn/Text",
                              "MainMenu/NamePnl/PlayerName/Text"}) {
        SCOPED_TRACE(label);
        // This checks the setting that cuts the text, not a measured width, so it holds whatever
        // name is showing.
        EXPECT_TRUE(at(label).getComponent<Text>()->ellipsis);
    }
}

TEST_F(MenuScreens, ATabChangeClearsThePricePanelUntilAnItemIsPicked) {
    // 100 coins pay for neither the 1200 skin nor the 800 hat, yet the buy button is expected for
    // both: it follows the pick, not the balance.
    Wallet::set("coins", 100);
    openShop();
    click("InApp/ItemsPanel/SkinsList/SkinTiger");
    EXPECT_EQ(text("InApp/PricePanel/Playerprice"), "1200");
    EXPECT_TRUE(shown("InApp/PricePanel/buyy"));
    click("InApp/ItemsPanel/HatsTab");
    EXPECT_EQ(text("InApp/PricePanel/Playerprice"), "");
    EXPECT_EQ(text("InApp/PricePanel/ItemName"), "Pick a hat");
    EXPECT_FALSE(shown("InApp/PricePanel/Coin"));
    EXPECT_FALSE(shown("InApp/PricePanel/buyy")) << "nothing picked: nothing to buy";
    EXPECT_TRUE(shown("InApp/PricePanel/playbtn"));
    // Leaving the coin offer does not bring the other list's item back for sale.
    click("InApp/TopBar/CoinPill/CoinsBtn");
    click("InApp/watchVideoPanel/NoBtn");
    EXPECT_FALSE(shown("InApp/PricePanel/buyy"));
    click("InApp/ItemsPanel/HatsList/HatCrown");
    EXPECT_EQ(text("InApp/PricePanel/Playerprice"), "800");
    EXPECT_EQ(text("InApp/PricePanel/ItemName"), "Crown");
    EXPECT_TRUE(shown("InApp/PricePanel/Coin"));
    EXPECT_TRUE(shown("InApp/PricePanel/buyy"));
}

TEST_F(MenuScreens, TheCoinOfferSaysWhatItGivesAndWhyItOpened) {
    Wallet::set("coins", 300);
    openShop();
    click("InApp/TopBar/CoinPill/CoinsBtn");
    EXPECT_EQ(text("InApp/watchVideoPanel/Title"), "Get 1000 coins");
    EXPECT_EQ(text("InApp/watchVideoPanel/Body"), "Watch a short video to the end and get 1000 coins.");
    // Closed here so that the next opening is a new one: the same panel must then swap its general
    // text for the shortfall.
    click("InApp/watchVideoPanel/NoBtn");

    click("InApp/ItemsPanel/SkinsList/SkinTiger");
    click("InApp/PricePanel/buyy");
    click("InApp/BuyPnl/BuyBtn");
    EXPECT_TRUE(shown("InApp/watchVideoPanel"));
    EXPECT_EQ(text("InApp/watchVideoPanel/Title"), "Get 1000 coins");
    // The shortfall is the price less the balance: 1200 for the tiger skin minus 300 held gives
    // 900.
    EXPECT_EQ(text("InApp/watchVideoPanel/Body"), "You need 900 more coins for this. Watch a short video and get 1000.");

    // No connection: WATCH says there is no video instead of just closing.
    click("InApp/watchVideoPanel/WatchBtn");
    EXPECT_FALSE(shown("InApp/watchVideoPanel"));
    EXPECT_TRUE(shown("InApp/NoVideoPnl"));
    click("InApp/NoVideoPnl/OkBtn");
    EXPECT_FALSE(shown("InApp/NoVideoPnl"));
    // Neither the refused purchase nor the missing video may change the balance.
    EXPECT_EQ(Wallet::balance("coins"), 300);
}

TEST_F(MenuScreens, ALinkThatCannotBeOpenedIsToldOnScreenForAFewSeconds) {
    Settings::set("links.developer_page", std::string("https://apex-game.example/studio"));
    Settings::set("links.store_page", std::string("https://apex-game.example/store"));
    // The handler returns an error text when the page cannot be opened and an empty optional when
    // it can.
    Application::setUrlHandler([](const std::string&) -> std::optional<std::string> { return "no browser"; });
    open("MainMenu");
    EXPECT_FALSE(shown("LinkNotice/NoticePnl"));
    struct Case {
        const char* button;
        const char* url;
        bool inShop;
    } cases[] = {{"MainMenu/MainPanel/MoreBtn", "https://apex-game.example/studio", false},
                 {"InApp/TopBar/MoreBtn", "https://apex-game.example/studio", true}};
    // The order matters: the first case needs the plain menu, and the second leaves the shop open
    // for the last press of the test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        if (c.inShop) {
            click("MainMenu/MainPanel/ShopBtn");
            click("MainMenu/getBonusPnl/ShopBtn");
        }
        click(c.button);
        engine->runFrames(1);
        EXPECT_TRUE(shown("LinkNotice/NoticePnl"));
        EXPECT_EQ(text("LinkNotice/NoticePnl/Message"),
                  std::string("The page could not be opened. Visit ") + c.url + " in a web browser.");
        engine->runSeconds(6.0);
        // The notice has to be gone before the next case, or that case could pass on the old one.
        EXPECT_FALSE(shown("LinkNotice/NoticePnl"));
    }
    // A page the browser took says nothing.
    Application::setUrlHandler([](const std::string&) -> std::optional<std::string> { return std::nullopt; });
    click("InApp/TopBar/MoreBtn");
    engine->runFrames(2);
    EXPECT_FALSE(shown("LinkNotice/NoticePnl"));
    // The handler belongs to Application rather than this test's engine, so it is taken off here
    // instead of being left to later tests.
    Application::setUrlHandler(nullptr);
}

// Without a window nothing draws the pictures of the animals and the lands: each keeps the
// disc it starts as, and the animals it would be drawn from stay switched off.
TEST_F(MenuScreens, WithoutAWindowThePicturesKeepTheirDiscs) {
    // An opaque centre with a clear corner tells a disc from a picture that fills its square and
    // from an empty texture.
    const auto expectDisc = [&](const std::string& path) {
        const Image* image = at(path).getComponent<Image>();
        ASSERT_TRUE(image && image->sprite.texture) << path;
        const Texture& t = *image->sprite.texture;
        EXPECT_GT(t.pixel(t.width / 2, t.height / 2).a, 0.99f) << path << ": the disc";
        EXPECT_LT(t.pixel(0, 0).a, 0.01f) << path << ": clear round it";
    };
    open("MainMenu");
    for (const char* species : {"tiger", "wolf", "bear"}) {
        // The lookup has to find switched-off objects too, because the animal must exist and yet
        // be inactive.
        const GameObject* animal = engine->findByPath(std::string("Portrait_") + species);
        ASSERT_TRUE(animal) << species;
        EXPECT_FALSE(animal->activeSelf()) << species;
    }
    for (int i = 0; i < 3; ++i) expectDisc("MainMenu/ChoosePlayerPnl/Portrait" + std::to_string(i));
    open("LevelSelection");
    for (const char* card : {"JungleBtn", "CityBtn", "SnowBtn"}) expectDisc(std::string("Canvas/") + card + "/Picture");
    // The card's picture takes no press from its button.
    click("Canvas/JungleBtn");
    EXPECT_EQ(engine->activeScene().name, "JungleLevelSelection");
}

TEST_F(MenuScreens, TheSandboxCaptionNamesTheKeysThatItsAnimalAnswers) {
    open("Sandbox");
    std::string caption;
    for (const GuiCommand& c : engine->system<UiSystem>().guiCommands())
        if (c.kind == GuiCommand::Kind::Label) caption += c.text + "\n";
    for (const char* promise : {"WASD", "Space jumps", "J bites", "R runs", "M shows the map"})
        EXPECT_NE(caption.find(promise), std::string::npos) << promise << " in " << caption;
    // The keys reach an animal that walks, jumps and bites (tests/e2e runs the chase itself).
    GameObject* player = engine->findByPath("Player");
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->getComponent<PlayerInputController>());
    EXPECT_TRUE(player->getComponent<CharacterMotor>());
}

}  // namespace
}  // namespace apex
