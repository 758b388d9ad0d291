/*
 * Builds a shop for each test and offers short queries over what it shows. SetUp resets the shared
 * settings, log, application and sound state, makes an in-memory save the current one and starts
 * an engine. After that, openShop assembles the platform, the dressed model and the controller
 * with its child objects, then runs a frame. Values that the shop should find in the save on
 * opening are written before openShop. The current save is shared by everything in the process, so
 * it stays installed for as long as the engine lives.
 */
#pragma once
// A small world for the shop: a real engine and save, the display model built from a small
// catalogue, and the shop controller with its buttons and panels.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/store/store.h"
#include "platform/ui/ui.h"
#include "shop/DisplayModel.h"
#include "shop/PlatformTurn.h"
#include "shop/ShopCatalogue.h"
#include "shop/inappurchase.h"

namespace apex::test {

// An entry's position in its list is the index the tests pass to the shop: ChooseHat(2) is
// HatHorns at 600 and SetArmor(2) is Iron at 2000. Reordering entries or changing prices upsets
// the numbers the tests expect.
inline const char* const kTestCatalogue = R"(
[[skin]]
name = "SkinTawny"
hair = "HairTawny"
price = 0
[[skin]]
name = "SkinSnow"
hair = "HairSnow"
pattern = "spots"
price = 500
[[skin]]
name = "SkinTiger"
hair = "HairTiger"
pattern = "stripes"
price = 1200
[[skin]]
name = "SkinPanther"
hair = "HairPanther"
price = 1800

[[hat]]
name = "HatNone"
shape = "none"
price = 0
[[hat]]
name = "HatCrown"
shape = "crown"
price = 800
[[hat]]
name = "HatHorns"
shape = "horns"
price = 600
[[hat]]
name = "HatCap"
shape = "cap"
price = 300

[[armor]]
name = "No armor"
price = 0
[[armor]]
name = "Leather"
parts = ["chest", "neck"]
price = 1000
[[armor]]
name = "Iron"
parts = ["chest", "neck", "shoulders", "helm"]
price = 2000
)";

class ShopWorld : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::clear();
        Log::clear();
        Application::reset();
        AudioListener::setVolume(1.0f);
        store = SaveStore::openInMemory();
        SaveStore::setCurrent(store.get());
        engine = std::make_unique<Engine>();
        for (const char* name : {"MainMenu", "Loading", "LevelSelection"}) engine->registerScene(name, nullptr);
        engine->loadSceneNow("MainMenu");
    }
    void TearDown() override {
        // The engine goes first, while its objects still have a current save, and the shared
        // pointer is cleared before the store it points to is destroyed.
        engine.reset();
        SaveStore::setCurrent(nullptr);
        store.reset();
    }

    // The shop on its screen, started (as when the player first opens it).
    shop::inappurchase& openShop(const char* catalogueText = kTestCatalogue) {
        engine->beginBuild();
        GameObject& platform = GameObject::create("PlatefomAnimator");
        Animator& animator = platform.addComponent<Animator>();
        animator.setController(shop::PlatformTurn::controller());
        platform.addComponent<shop::PlatformTurn>();
        model = shop::DisplayModelBuilder::build(shop::ShopCatalogue::parse(catalogueText, "test"), &platform);

        GameObject& screen = GameObject::create("InApp");
        shop::inappurchase& s = screen.addComponent<shop::inappurchase>();
        s.playerData[0] = model.setting;
        s.P_Armor = model.armor;
        s.PlatefomAnimator = animator;
        auto child = [&](const char* name, const bool on) -> GameObject& {
            GameObject& o = GameObject::create(name);
            o.setParent(&screen, false);
            o.setActive(on);
            return o;
        };
        // These two start the opposite way round from an opened shop on an owned look, so a test
        // that finds playbtn on and buyy off knows the controller switched them.
        s.buyy = child("buyy", true);
        s.playbtn = child("playbtn", false);
        s.BuyPnl = child("BuyPnl", false);
        s.watchVideoPanel = child("watchVideoPanel", false);
        s.ExitPnl = child("ExitPnl", false);
        s.ChooseGamePnl = child("ChooseGamePnl", false);
        s.noVideoPanel = child("NoVideoPnl", false);
        s.scoretxt = child("scoretxt", true).addComponent<Text>();
        s.Playerprice = child("Playerprice", true).addComponent<Text>();
        GameObject& volume = child("volumeBtn", true);
        volume.addComponent<Image>();
        s.volumeBtn = volume.addComponent<Button>();
        // The names let the sound test tell which picture the button carries: index 0 for muted, 1
        // for sounding.
        s.volImg[0].name = "soundOff";
        s.volImg[1].name = "soundOn";
        engine->endBuild();
        frames();
        return s;
    }

    void frames(const int n = 1) { engine->runFrames(n); }
    bool shown(const std::string& name) {
        const GameObject* o = engine->findByPath("InApp/" + name);
        return o && o->activeInHierarchy();
    }
    bool hatOn(const int i) { return model.setting.Hats[static_cast<std::size_t>(i)]->activeSelf(); }
    bool armorOn(const int set) {
        for (const auto& part : model.armor[static_cast<std::size_t>(set)].armoreParts)
            if (!part->activeSelf()) return false;
        // A set without parts, such as set 0, passes the loop untested, so it is counted as not
        // worn here.
        return !model.armor[static_cast<std::size_t>(set)].armoreParts.empty();
    }
    // Material 1 carries the skin's texture, while material 0 carries the hair.
    TextureRef bodyTextureShown() { return model.setting.PlayerBody->material(1)->mainTexture; }
    std::string bodyTextureName() {
        const TextureRef t = bodyTextureShown();
        return t ? t->name : "";
    }

    std::unique_ptr<SaveStore> store;
    std::unique_ptr<Engine> engine;
    shop::DisplayModel model;
};

}  // namespace apex::test
