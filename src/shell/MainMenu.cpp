/*
 * Handles the main menu's buttons by switching panels, writing choices to the save, and leaving
 * either through gameStartPoint to the shop group or through a scene load. The save carries a
 * choice into the next scene, so the keys are written before the load is asked for. awake() claims
 * the shared instance and looks up the switcher that the shop routes depend on.
 */
#include "shell/MainMenu.h"

#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/store/Prefs.h"
#include "platform/store/Wallet.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "game/ProgressKeys.h"
#include "shell/gameStartPoint.h"
#include "shop/SoundToggle.h"

namespace apex::shell {

void MainMenu::describe(FieldList& fields) {
    fields.add("MainPanel", MainPanel);
    fields.add("Rate", Rate);
    fields.add("chooseGame", chooseGame);
    fields.add("MsgPnl", MsgPnl);
    fields.add("Exit", Exit);
    fields.add("ChoosePlayerPnl", ChoosePlayerPnl);
    fields.add("getBonusPnl", getBonusPnl);
    fields.add("NamePnl", NamePnl);
    fields.add("PlayerName", PlayerName);
    fields.add("PlayerNameInApp", PlayerNameInApp);
    fields.add("ScoreText", ScoreText);
    fields.add("volumeBtn", volumeBtn);
    fields.add("start", start);
}

Handle<MainMenu> MainMenu::instance;

namespace {

// An empty handle is passed over, so a layout may leave panels unset.
void show(const Handle<GameObject>& panel, const bool on) {
    if (panel) panel->setActive(on);
}

}  // namespace

void MainMenu::awake() {
    // A menu of an unloaded scene is gone and its handle reads empty: this one takes over.
    if (instance) return;
    instance = this;
    // Ends a demo begun by playDemo(): its flag lasts until a menu next takes over here.
    Prefs::setInt(keys::Demo.name, 0);
    Screen::setOrientation(ScreenOrientation::LandscapeLeft);
    // A quest paused before coming home leaves the clock stopped.
    Time::setTimeScale(1.0f);
    start = findFirst<gameStartPoint>();
}

void MainMenu::Start() { showCoins(); }

void MainMenu::update() {
    // The device's back button reads held and released in the frame it is let go.
    if (Input::getKey("Escape") && Input::getKeyUp("Escape")) ExitWindow();
}

// The label does not follow the wallet by itself, so a change of balance needs this call after it,
// as in getReward().
void MainMenu::showCoins() {
    if (ScoreText) ScoreText->text = std::to_string(Wallet::balance(keys::Coins));
}

void MainMenu::play() {
    show(Rate, false);
    show(Exit, false);
    show(MainPanel, false);
    show(ChoosePlayerPnl, true);
}

void MainMenu::PlayGame() {
    show(chooseGame, false);
    // Quests are always played with the first animal.
    Prefs::setInt(keys::FreeMode.name, 0);
    Prefs::setInt(keys::Player.name, 0);
    // Without a switcher the choices are saved but the shop does not open.
    if (start) start->gotoInApp();
}

void MainMenu::PlayFreeMode() {
    // Only the mode is stored here; the animal is stored later by ChoosePlayerAndPlay().
    Prefs::setInt(keys::FreeMode.name, 1);
    show(chooseGame, false);
    show(ChoosePlayerPnl, true);
}

void MainMenu::ChoosePlayerAndPlay(const int x) {
    // Stored before either route is taken: 0 then opens the shop group, while 2, for example,
    // loads "Loading" at once.
    Prefs::setInt(keys::Player.name, x);
    // Only the first animal can be dressed, so only it goes through the shop.
    if (x != 0) loadScene("Loading");
    else if (start) start->gotoInApp();
}

void MainMenu::PlayInCity(const bool Go) {
    if (Go) {
        // Only the value 1 counts as unlocked. Otherwise the method returns before Scene is
        // written, so the earlier choice of world stands.
        if (Prefs::getInt(keys::Unlock.name, keys::Unlock.absent) != 1) {
            show(MsgPnl, true);
            return;
        }
        Prefs::setInt(keys::Scene.name, 1);
        loadScene("CityLevelSelection");
        return;
    }
    Prefs::setInt(keys::Scene.name, 0);
    // The locked message may still be up from a refused city choice.
    if (MsgPnl && MsgPnl->activeSelf()) MsgPnl->setActive(false);
    loadScene("JungleLevelSelection");
}

void MainMenu::playDemo() {
    // The demo overwrites the saved animal and texture picks with 0; it does not set them aside.
    Prefs::setInt(keys::Demo.name, 1);
    Prefs::setInt(keys::Player.name, 0);
    Prefs::setInt(keys::SetTexture.name, 0);
    loadScene("Loading");
}

void MainMenu::ChangeName() {
    show(NamePnl, true);
    // The saved name is filled in, so confirming without typing keeps it.
    if (PlayerName) PlayerName->setText(Prefs::getString(keys::PlayerName.name));
}

void MainMenu::SaveName() {
    const std::string name = PlayerName ? PlayerName->text() : std::string();
    Prefs::setString(keys::PlayerName.name, name);
    if (PlayerNameInApp) PlayerNameInApp->text = name;
    // The started value, not the name, tells the first launch apart, so an empty name is accepted
    // and still ends it.
    if (Prefs::getInt(keys::Started.name, keys::Started.absent) != 0) {
        show(NamePnl, false);
        return;
    }
    // The very first name leads straight into the shop.
    Prefs::setInt(keys::Started.name, 1);
    show(NamePnl, false);
    if (start) start->gotoInApp();
}

void MainMenu::triggerAudio() { shop::toggleSound(volumeBtn, volImg); }

void MainMenu::rateUrl() { Application::openUrl(Settings::getString("links.store_page")); }

void MainMenu::moregames() { Application::openUrl(Settings::getString("links.developer_page")); }

void MainMenu::RateNow() {
    show(MainPanel, true);
    show(Rate, false);
}

void MainMenu::Ratelater() {
    show(Rate, false);
    show(MainPanel, true);
}

// The back button comes here through update(); pressing it again leaves the dialog open.
void MainMenu::ExitWindow() {
    show(Exit, true);
    show(MainPanel, false);
}

void MainMenu::Exityes() { Application::quit(); }

void MainMenu::ExitNo() {
    show(MainPanel, true);
    show(Exit, false);
}

void MainMenu::YesToBonus() {
    if (start) start->gotoInApp();
    show(getBonusPnl, false);
}

void MainMenu::NoToBonus() {
    if (start) start->gotoInApp();
    show(getBonusPnl, false);
}

void MainMenu::ExitPnl() {
    show(getBonusPnl, false);
    show(MainPanel, true);
}

void MainMenu::getReward() {
    Wallet::add(keys::Coins, 1000, "main menu coin bonus");
    showCoins();
}

void MainMenu::WatchVideo() {}

}  // namespace apex::shell
