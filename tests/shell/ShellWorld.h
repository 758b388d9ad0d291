/*
 * Runs shell components against a fresh engine and an in-memory save, after putting the
 * process-wide settings, log, random seed, application state and volume back to known values.
 * Loading the MainMenu scene calls whatever buildMenu holds at that moment, so a test or derived
 * fixture decides what the menu scene contains. openMenu sets it to addMenu, loads the scene and
 * runs a frame, so the menu it returns has already woken. The save must be current before
 * components run and must outlive the engine, and SetUp and TearDown are ordered for that.
 */
#pragma once
// A small world for the shell's components: a real engine with the game's scene names, a
// save in memory, and the main menu's panels laid out the way a menu scene holds them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/store/store.h"
#include "platform/ui/ui.h"
#include "shell/MainMenu.h"
#include "shell/gameStartPoint.h"
#include "shell/privacy.h"

namespace apex::test {

class ShellWorld : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::clear();
        Log::clear();
        Random::seed(11);
        Application::reset();
        AudioListener::setVolume(1.0f);
        store = SaveStore::openInMemory();
        // Set before the engine exists, so whatever runs in it finds a save to read from the
        // start.
        SaveStore::setCurrent(store.get());
        engine = std::make_unique<Engine>();
        // Build positions as the game has them: 0 the menu, 1 the loading screen.
        for (const char* name : {"MainMenu", "Loading", "Jungle", "Snow", "CityLevelSelection", "JungleLevelSelection",
                                 "LevelSelection"})
            engine->registerScene(name, [this, n = std::string(name)](Scene&) {
                // The function is looked up at load time, so it can be set long after SetUp. The
                // check matters because calling an empty std::function throws; without a builder
                // the scene simply loads empty.
                if (n == "MainMenu" && buildMenu) buildMenu();
            });
    }
    void TearDown() override {
        // The engine goes first, while the save its objects may use is still current. Then the
        // global pointer is cleared before the store it points to is freed.
        engine.reset();
        SaveStore::setCurrent(nullptr);
        store.reset();
    }

    void frames(const int n = 1) { engine->runFrames(n); }
    std::string scene() { return engine->activeScene().name; }
    // Hidden objects are found too; the tests rely on this to switch on panels that were created
    // inactive.
    GameObject* at(const std::string& path) { return engine->findByPath(path); }
    // Takes the parents into account, so a panel left on inside a hidden group counts as hidden. A
    // path that does not exist also gives false.
    bool shown(const std::string& path) {
        const GameObject* o = at(path);
        return o && o->activeInHierarchy();
    }

    // The menu group with its panels, the shop group (hidden) and the switcher.
    shell::MainMenu& addMenu() {
        GameObject& switcherObject = GameObject::create("gameStartPoint");
        auto& switcher = switcherObject.addComponent<shell::gameStartPoint>();
        GameObject& group = GameObject::create("MainMenu");
        GameObject& shop = GameObject::create("InApp");
        switcher.MainMenu = group;
        switcher.InApp = shop;
        shell::MainMenu& menu = group.addComponent<shell::MainMenu>();
        auto panel = [&](const char* name, const bool on) -> Handle<GameObject> {
            GameObject& o = GameObject::create(name);
            o.setParent(&group, false);
            o.setActive(on);
            return o;
        };
        menu.MainPanel = panel("MainPanel", true);
        menu.Rate = panel("Rate", false);
        menu.chooseGame = panel("chooseGame", false);
        menu.MsgPnl = panel("MsgPnl", false);
        menu.Exit = panel("Exit", false);
        menu.ChoosePlayerPnl = panel("ChoosePlayerPnl", false);
        menu.getBonusPnl = panel("getBonusPnl", false);
        menu.NamePnl = panel("NamePnl", false);
        GameObject& field = GameObject::create("PlayerName");
        field.setParent(menu.NamePnl.get(), false);
        menu.PlayerName = field.addComponent<InputField>();
        GameObject& score = GameObject::create("ScoreText");
        score.setParent(&group, false);
        menu.ScoreText = score.addComponent<Text>();
        GameObject& volume = GameObject::create("volumeBtn");
        volume.setParent(&group, false);
        // Neither of the two toggle sprites has this name, so a test can tell a changed icon from
        // the one the layout came with.
        volume.addComponent<Image>().sprite.name = "layoutLook";
        menu.volumeBtn = volume.addComponent<Button>();
        menu.volImg[0].name = "soundOff";
        menu.volImg[1].name = "soundOn";
        GameObject& shopName = GameObject::create("PlayerNameInApp");
        shopName.setParent(&shop, false);
        menu.PlayerNameInApp = shopName.addComponent<Text>();
        shop.setActive(false);
        return menu;
    }

    // Loads the menu scene the way the game enters it.
    shell::MainMenu& openMenu() {
        // Stays set after this call, so each later load of MainMenu in the same test builds a new
        // menu. References to the earlier one must not be used after that.
        buildMenu = [this] { addMenu(); };
        engine->loadSceneNow("MainMenu");
        frames();
        return *engine->findByPath("MainMenu")->getComponent<shell::MainMenu>();
    }

    // Members are destroyed in reverse order, so declaring the store before the engine keeps it
    // alive longer even where TearDown has not run.
    std::unique_ptr<SaveStore> store;
    std::unique_ptr<Engine> engine;
    std::function<void()> buildMenu;
};

}  // namespace apex::test
