// The main menu: where each choice leads, what it stores, and the menu's own state.

#include "ShellWorld.h"
#include "game/ProgressKeys.h"

namespace apex {
namespace {

using test::ShellWorld;

// Adds nothing to the fixture; it gives these tests a suite name of their own. Many of them read
// keys with a default of -1, so that a stored 0 can be told from a key that was never written.
class MainMenuTest : public ShellWorld {};

// The balance, flag, clock and orientation are set before the menu loads, because the controller
// deals with them while it wakes. Each starts away from the expected value, so every check shows a
// real change.
TEST_F(MainMenuTest, WakingTakesOverFromAPausedQuestAndShowsTheBalance) {
    Wallet::set("coins", 420);
    Prefs::setInt("demo", 1);
    Time::setTimeScale(0.0f);
    Screen::setOrientation(ScreenOrientation::Portrait);
    shell::MainMenu& menu = openMenu();
    EXPECT_EQ(Time::timeScale(), 1.0f) << "a quest paused before coming home must not freeze the menu";
    EXPECT_EQ(Prefs::getInt("demo", -1), 0);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(shell::MainMenu::instance.get(), &menu);
    EXPECT_TRUE(menu.start);
    EXPECT_EQ(menu.ScoreText->text, "420");
}

TEST_F(MainMenuTest, ASecondMenuLeavesTheLiveOneInCharge) {
    shell::MainMenu& first = openMenu();
    // The first menu reset this flag to 0 when it took over. Setting it to 1 again reveals whether
    // the second one resets it too.
    Prefs::setInt("demo", 1);
    shell::MainMenu& second = GameObject::create("Second").addComponent<shell::MainMenu>();
    frames();
    EXPECT_EQ(shell::MainMenu::instance.get(), &first);
    EXPECT_EQ(Prefs::getInt("demo"), 1) << "only the controller that takes over resets the demo flag";
    EXPECT_FALSE(second.start);

    // Coming home builds a new scene: the old controller is gone and the new one takes over.
    engine->loadSceneNow("MainMenu");
    frames();
    EXPECT_NE(shell::MainMenu::instance.get(), nullptr);
    EXPECT_EQ(Prefs::getInt("demo", -1), 0);
}

TEST_F(MainMenuTest, TheFirstSavedNameLeadsIntoTheShopAndLaterOnesOnlyClose) {
    shell::MainMenu& menu = openMenu();
    // No Started key exists yet, and that is what makes the coming save count as the first. The
    // save then stores 1, so the same call later in this test only closes the name panel.
    EXPECT_EQ(Prefs::getInt("Started", -1), -1);
    menu.ChangeName();
    EXPECT_TRUE(shown("MainMenu/NamePnl"));
    menu.PlayerName->setText("Rex");
    menu.SaveName();
    EXPECT_EQ(Prefs::getString("PlayerName"), "Rex");
    EXPECT_EQ(Prefs::getInt("Started"), 1);
    EXPECT_EQ(menu.PlayerNameInApp->text, "Rex");
    EXPECT_TRUE(shown("InApp"));
    EXPECT_FALSE(shown("MainMenu"));

    engine->loadSceneNow("MainMenu");
    frames();
    // The instance is read again because the menu held above went away with its scene.
    shell::MainMenu& again = *shell::MainMenu::instance;
    again.ChangeName();
    EXPECT_EQ(again.PlayerName->text(), "Rex") << "the entry opens with the stored name";
    again.PlayerName->setText("Sabre");
    again.SaveName();
    EXPECT_EQ(Prefs::getString("PlayerName"), "Sabre");
    EXPECT_FALSE(shown("MainMenu/NamePnl"));
    EXPECT_TRUE(shown("MainMenu")) << "a later save stays in the menu";
    EXPECT_FALSE(shown("InApp"));
}

// The limit applies to typing through appendText and not to text put in by setText. If it cut the
// stored name when the entry opens, SaveName would write the shortened text back and the rest of
// the name would be lost.
TEST_F(MainMenuTest, AStoredNameLongerThanTheTypingLimitIsShownAndSavedWhole) {
    const std::string stored = "Sabretooth the Magnificent";  // 26 characters, the field takes 16 typed
    Prefs::setString("PlayerName", stored);
    Prefs::setInt("Started", 1);
    shell::MainMenu& menu = openMenu();
    menu.PlayerName->characterLimit = 16;
    menu.ChangeName();
    EXPECT_EQ(menu.PlayerName->text(), stored);
    menu.SaveName();
    EXPECT_EQ(Prefs::getString("PlayerName"), stored);
    // Typing is still held to the limit, from an empty field and onto the long name.
    menu.PlayerName->appendText("!");
    // The field already holds 26 characters against a limit of 16, so the new one is refused and
    // nothing that is there gets cut off.
    EXPECT_EQ(menu.PlayerName->text(), stored);
    menu.PlayerName->setText("");
    // Twenty letters go in and the first sixteen, A to P, remain.
    menu.PlayerName->appendText("ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(menu.PlayerName->text(), "ABCDEFGHIJKLMNOP");
}

TEST_F(MainMenuTest, TheAnimalChoiceSendsOnlyTheFirstAnimalThroughTheShop) {
    struct Case {
        int animal;
        const char* scene;
        bool shop;
    };
    for (const Case c : {Case{0, "MainMenu", true}, Case{2, "Loading", false}}) {
        SCOPED_TRACE(c.animal);
        // Each case opens a fresh menu, because the one before it ended either with the shop open
        // or in another scene.
        shell::MainMenu& menu = openMenu();
        menu.ChoosePlayerAndPlay(c.animal);
        EXPECT_EQ(Prefs::getInt("Player", -1), c.animal);
        // Checked before the next frame, since a requested scene change takes effect only then.
        // Until that point the menu scene and its shop can still be looked at.
        EXPECT_EQ(shown("InApp"), c.shop);
        frames();
        EXPECT_EQ(scene(), c.scene);
    }
}

TEST_F(MainMenuTest, TheModeChoiceStoresTheModeAndTheQuestAnimal) {
    shell::MainMenu& menu = openMenu();
    // A different animal is stored first, so the 0 read below must have been written by PlayGame.
    Prefs::setInt("Player", 2);
    at("MainMenu/chooseGame")->setActive(true);
    menu.PlayGame();
    EXPECT_EQ(Prefs::getInt("FreeMode", -1), 0);
    EXPECT_EQ(Prefs::getInt("Player", -1), 0) << "quests are played with the first animal";
    EXPECT_TRUE(shown("InApp"));

    shell::MainMenu& free = openMenu();
    at("MainMenu/chooseGame")->setActive(true);
    free.PlayFreeMode();
    // Free mode goes on to the animal panel, where the player still chooses, while a quest goes
    // straight to the shop with its animal already set.
    EXPECT_EQ(Prefs::getInt("FreeMode"), 1);
    EXPECT_FALSE(shown("MainMenu/chooseGame"));
    EXPECT_TRUE(shown("MainMenu/ChoosePlayerPnl"));
}

// The Scene key records the place chosen, 1 for the city and 0 for the jungle. A refused city must
// not touch it, so the first check expects the -1 of a missing key.
TEST_F(MainMenuTest, TheCityLevelsOpenOnlyOnceUnlocked) {
    shell::MainMenu& menu = openMenu();
    menu.PlayInCity(true);
    frames();
    EXPECT_TRUE(shown("MainMenu/MsgPnl"));
    EXPECT_EQ(scene(), "MainMenu");
    EXPECT_EQ(Prefs::getInt("Scene", -1), -1) << "a locked city writes nothing";

    // The unlock is written while the same menu stays open, so the second click succeeds only if
    // the value is read at the click and not kept from waking.
    Prefs::setInt("Unlock", 1);
    menu.PlayInCity(true);
    EXPECT_EQ(Prefs::getInt("Scene"), 1);
    frames();
    EXPECT_EQ(scene(), "CityLevelSelection");

    shell::MainMenu& jungle = openMenu();
    // The message is opened by hand so that the jungle choice has something to close.
    at("MainMenu/MsgPnl")->setActive(true);
    jungle.PlayInCity(false);
    EXPECT_EQ(Prefs::getInt("Scene", -1), 0);
    EXPECT_FALSE(shown("MainMenu/MsgPnl"));
    frames();
    EXPECT_EQ(scene(), "JungleLevelSelection");
}

TEST_F(MainMenuTest, TheDemoStartsWithTheFirstAnimalInItsFirstSkin) {
    shell::MainMenu& menu = openMenu();
    // Both keys start above zero, so the zeros below prove that playDemo wrote them and did not
    // just find them.
    Prefs::setInt("Player", 1);
    Prefs::setInt("setTexture", 4);
    menu.playDemo();
    EXPECT_EQ(Prefs::getInt("demo"), 1);
    EXPECT_EQ(Prefs::getInt("Player", -1), 0);
    EXPECT_EQ(Prefs::getInt("setTexture", -1), 0);
    frames();
    EXPECT_EQ(scene(), "Loading");
}

TEST_F(MainMenuTest, TheSoundToggleTwiceComesBackToWhereItWas) {
    shell::MainMenu& menu = openMenu();
    // The toggle swaps the sprite on the button's own object: volImg[0] when the sound goes off
    // and volImg[1] when it comes on.
    Image& icon = *menu.volumeBtn->gameObject().getComponent<Image>();
    menu.triggerAudio();
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_EQ(icon.sprite.name, "soundOff");
    menu.triggerAudio();
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_EQ(icon.sprite.name, "soundOn");

    // A quiet but not silent volume counts as on.
    AudioListener::setVolume(0.3f);
    // Going from 0.3 to 0 and not up to 1 shows that the toggle looks for any sound at all instead
    // of comparing with full volume.
    menu.triggerAudio();
    EXPECT_EQ(AudioListener::volume(), 0.0f);
}

// The score text is checked straight after each call with no frame in between, so getReward has to
// refresh it itself: 250, then 1250, then 2250.
TEST_F(MainMenuTest, TheCoinBonusAddsExactlyAThousand) {
    Wallet::set("coins", 250);
    shell::MainMenu& menu = openMenu();
    menu.getReward();
    EXPECT_EQ(Wallet::balance("coins"), 1250);
    EXPECT_EQ(menu.ScoreText->text, "1250");
    menu.getReward();
    EXPECT_EQ(menu.ScoreText->text, "2250");
}

TEST_F(MainMenuTest, TheBackButtonOpensTheExitDialog) {
    openMenu();
    // The key press is only queued here; the menu reacts to it during the frame that follows.
    ScriptedInput::current().key("press", "Escape");
    frames();
    EXPECT_TRUE(shown("MainMenu/Exit"));
    EXPECT_FALSE(shown("MainMenu/MainPanel"));
    shell::MainMenu::instance->ExitNo();
    EXPECT_FALSE(shown("MainMenu/Exit"));
    EXPECT_TRUE(shown("MainMenu/MainPanel"));
    // Leads to a recorded request to quit and does not end the test process.
    shell::MainMenu::instance->Exityes();
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(MainMenuTest, DialogsGiveTheMainPanelBack) {
    shell::MainMenu& menu = openMenu();
    using Step = void (shell::MainMenu::*)();
    // One row per way out of a dialog. Member pointers let the same loop call different menu
    // methods, and a null open step marks a dialog that no method in this table opens.
    struct Case {
        const char* dialog;
        Step open;  // null: the layout opens it
        Step leave;
    };
    const Case cases[] = {{"Rate", nullptr, &shell::MainMenu::RateNow},
                          {"Rate", nullptr, &shell::MainMenu::Ratelater},
                          {"Exit", &shell::MainMenu::ExitWindow, &shell::MainMenu::ExitNo},
                          {"getBonusPnl", nullptr, &shell::MainMenu::ExitPnl}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        if (c.open) (menu.*c.open)();
        else {
            at(std::string("MainMenu/") + c.dialog)->setActive(true);
            // ExitWindow hides the main panel itself. For the other dialogs the test hides it,
            // otherwise its return could not be seen.
            at("MainMenu/MainPanel")->setActive(false);
        }
        (menu.*c.leave)();
        EXPECT_FALSE(shown(std::string("MainMenu/") + c.dialog));
        EXPECT_TRUE(shown("MainMenu/MainPanel"));
    }

    menu.play();
    EXPECT_TRUE(shown("MainMenu/ChoosePlayerPnl"));
    EXPECT_FALSE(shown("MainMenu/MainPanel"));
    at("MainMenu/getBonusPnl")->setActive(true);
    // Declining the bonus is unlike the dialogs above: it leads on to the shop instead of back to
    // the main panel.
    menu.NoToBonus();
    EXPECT_FALSE(shown("MainMenu/getBonusPnl"));
    EXPECT_TRUE(shown("InApp"));
}

TEST_F(MainMenuTest, StoreLinksComeFromTheSettings) {
    Settings::set("links.store_page", std::string("https://store.example/apex"));
    Settings::set("links.developer_page", std::string("https://store.example/studio"));
    shell::MainMenu& menu = openMenu();
    menu.rateUrl();
    menu.moregames();
    // The list keeps the order of the calls, so this also catches the two links being swapped.
    EXPECT_EQ(Application::openedUrls(),
              (std::vector<std::string>{"https://store.example/apex", "https://store.example/studio"}));
}

}  // namespace
}  // namespace apex
