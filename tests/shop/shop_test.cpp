// The shop: the look on display, equipping, buying, and the ways out of the screen.

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>

#include "ShopWorld.h"

namespace apex {
namespace {

using test::ShopWorld;

class ShopTest : public ShopWorld {
protected:
    // Buys the item on display through the confirmation, as the buttons do.
    void confirmPurchase(shop::inappurchase& s) {
        // Opening the panel only asks. Despite its name, openbuyy is the confirmation: it charges
        // and equips the item, or offers an advert when the coins fall short.
        s.openBuyPnl();
        s.openbuyy();
    }
};

// The save holds a different look under all three keys, so each must be rewritten on opening.
// Reading with a default of -1 tells a stored 0 from a missing key.
TEST_F(ShopTest, OpeningTheShopPutsTheLookBackToTheStartingItems) {
    Prefs::setInt("setTexture", 3);
    Prefs::setInt("setHat", 2);
    Prefs::setInt("Armor", 1);
    Wallet::set("coins", 777);
    shop::inappurchase& s = openShop();
    EXPECT_EQ(Prefs::getInt("setTexture", -1), 0);
    EXPECT_EQ(Prefs::getInt("setHat", -1), 0);
    EXPECT_EQ(Prefs::getInt("Armor", -1), 0);
    EXPECT_EQ(Prefs::getInt("SkinTawny"), 1) << "the starting skin is owned";
    EXPECT_EQ(Prefs::getInt("HatNone"), 1) << "the starting hat is owned";
    EXPECT_TRUE(shown("playbtn"));
    EXPECT_FALSE(shown("buyy"));
    EXPECT_EQ(s.scoretxt->text, "777");
    EXPECT_EQ(bodyTextureName(), "SkinTawny");
    EXPECT_TRUE(hatOn(0));
}

// The skin costs 1800 and the wallet holds 50, so wearing it works only because its name is marked
// as owned in the save. The price is still displayed.
TEST_F(ShopTest, AnOwnedSkinIsWornAgainWithoutACharge) {
    Prefs::setInt("SkinPanther", 1);
    Wallet::set("coins", 50);
    shop::inappurchase& s = openShop();
    s.ChooseTexture(3);
    EXPECT_EQ(Prefs::getInt("setTexture"), 3);
    EXPECT_TRUE(shown("playbtn"));
    EXPECT_FALSE(shown("buyy"));
    EXPECT_EQ(s.Playerprice->text, "1800");
    EXPECT_EQ(Wallet::balance("coins"), 50);
}

TEST_F(ShopTest, TheSkinGoesOnWithThePlatformsSwing) {
    shop::inappurchase& s = openShop();
    s.ChooseTexture(2);
    EXPECT_EQ(s.PlatefomAnimator->currentStateName(), "Move");
    // The checks at 0.3 and 0.5 seconds sit on either side of the swap. If the platform's swing is
    // retimed, the swap has to stay between them or these waits must change.
    engine->runSeconds(0.3);
    EXPECT_EQ(s.textureNo, 0) << "until the swap the old skin is still the one shown";
    EXPECT_EQ(bodyTextureName(), "SkinTawny");
    engine->runSeconds(0.2);
    EXPECT_EQ(s.textureNo, 2);
    EXPECT_EQ(bodyTextureName(), "SkinTiger");
    EXPECT_EQ(s.playerData[0].PlayerBody->material(0)->mainTexture->name, "HairTiger");
}

// The boundary case: 600 coins against a price of 600 must buy and leave 0. The next test takes
// one coin away.
TEST_F(ShopTest, ExactlyEnoughCoinsBuysTheItemAndEmptiesTheWallet) {
    Wallet::set("coins", 600);
    shop::inappurchase& s = openShop();
    s.ChooseHat(2);
    EXPECT_TRUE(shown("buyy"));
    confirmPurchase(s);
    EXPECT_EQ(Wallet::balance("coins"), 0);
    EXPECT_EQ(s.scorecount, 0);
    EXPECT_EQ(Prefs::getInt("HatHorns"), 1);
    EXPECT_EQ(Prefs::getInt("setHat"), 2);
    EXPECT_TRUE(shown("playbtn"));
    EXPECT_FALSE(shown("buyy"));
    EXPECT_FALSE(shown("BuyPnl"));
}

TEST_F(ShopTest, OneCoinShortOffersAnAdvertAndChangesNothing) {
    Wallet::set("coins", 599);
    shop::inappurchase& s = openShop();
    s.ChooseHat(2);
    // Taken after the hat is picked, so the comparison covers only what the refused purchase does.
    const auto before = Prefs::entries();
    confirmPurchase(s);
    EXPECT_TRUE(shown("watchVideoPanel"));
    EXPECT_FALSE(shown("BuyPnl"));
    EXPECT_EQ(Prefs::entries(), before) << "no key changes when the purchase is refused";
    EXPECT_EQ(Wallet::balance("coins"), 599);
    // The hat is still on display and not owned, so turning the video down brings the buy button
    // back and not the play button.
    s.NowatchVideo();
    EXPECT_FALSE(shown("watchVideoPanel"));
    EXPECT_TRUE(shown("buyy"));
    EXPECT_FALSE(shown("playbtn"));
}

// Two keys with similar names are involved: "Armor2" says set 2 is owned and "Armor" holds the
// number of the set being worn. The charge is 5000 - 2000 = 3000 left.
TEST_F(ShopTest, BuyingArmorSetTwoOwnsItWearsItAndChargesOnce) {
    Wallet::set("coins", 5000);
    shop::inappurchase& s = openShop();
    s.SetArmor(2);
    EXPECT_TRUE(armorOn(2));
    EXPECT_EQ(s.Playerprice->text, "2000");
    confirmPurchase(s);
    EXPECT_EQ(Prefs::getInt("Armor2"), 1);
    EXPECT_EQ(Prefs::getInt("Armor"), 2);
    EXPECT_EQ(Wallet::balance("coins"), 3000);
    int charges = 0;
    // Debits have negative amounts. Each comparison adds 0 or 1, so entries that put coins in are
    // not counted.
    for (const LedgerEntry& e : Wallet::ledger()) charges += e.amount < 0;
    EXPECT_EQ(charges, 1);
    // The buy button is gone, so a second confirmation cannot sell it again.
    s.openbuyy();
    EXPECT_EQ(Wallet::balance("coins"), 3000);
}

// Set 2 and hat 3 are owned, so picking them writes the worn keys at once. The other picks are
// only tried on, yet they still take off whatever conflicts with them. The steps build on each
// other, so their order matters.
TEST_F(ShopTest, SkinsHatsAndArmorPushEachOtherOffAsTheyShould) {
    Prefs::setInt("Armor2", 1);
    Prefs::setInt("HatCap", 1);
    shop::inappurchase& s = openShop();

    // A skin takes off a shown set.
    s.SetArmor(2);
    EXPECT_EQ(Prefs::getInt("Armor"), 2);
    s.ChooseTexture(1);
    EXPECT_FALSE(armorOn(2));
    EXPECT_EQ(Prefs::getInt("Armor", -1), 0);
    EXPECT_EQ(s.ArmorNo, 0);

    // A skin with no set shown leaves the stored armor alone.
    Prefs::setInt("Armor", 1);
    s.ChooseTexture(0);
    EXPECT_EQ(Prefs::getInt("Armor"), 1);

    // Any hat clears the armor, even with none shown.
    s.ChooseHat(1);
    EXPECT_EQ(Prefs::getInt("Armor", -1), 0);
    EXPECT_TRUE(hatOn(1));

    // Armor takes off a hat above 0 and does not put hat 0 back on.
    s.ChooseHat(3);
    EXPECT_EQ(Prefs::getInt("setHat"), 3);
    s.SetArmor(1);
    EXPECT_FALSE(hatOn(3));
    // No hat object at all is active now, although the stored hat number is 0.
    EXPECT_FALSE(hatOn(0));
    EXPECT_EQ(Prefs::getInt("setHat", -1), 0);
    EXPECT_TRUE(armorOn(1));
    EXPECT_TRUE(shown("buyy")) << "set 1 is not owned";

    // A hat takes the set off again; a skin keeps the hat on.
    s.ChooseHat(3);
    EXPECT_FALSE(armorOn(1));
    s.ChooseTexture(2);
    EXPECT_TRUE(hatOn(3));
}

TEST_F(ShopTest, AnIndexOutsideTheCatalogueChangesNothing) {
    shop::inappurchase& s = openShop();
    // With hat 1 on display, a bad index that fell back to 0 would be noticed.
    s.ChooseHat(1);
    const auto before = Prefs::entries();
    // The catalogue has four skins and four hats, so 4 is the first index past their end, while
    // armor stops at 2.
    for (const int bad : {-1, 4, 99}) {
        s.ChooseTexture(bad);
        s.ChooseHat(bad);
        s.SetArmor(bad);
    }
    // Skins change only partway through the platform's swing, so a swap started by mistake needs
    // this time to show.
    engine->runSeconds(0.6);
    EXPECT_EQ(Prefs::entries(), before);
    EXPECT_EQ(s.HatNo, 1);
    EXPECT_TRUE(hatOn(1));
    EXPECT_EQ(bodyTextureName(), "SkinTawny");
}

TEST_F(ShopTest, ABadCatalogueEntryMovesNoSaveOntoAnotherItem) {
    // The Leather set's price is broken. The save bought Iron as set 2 when the file was right.
    Prefs::setInt("Armor2", 1);
    Prefs::setInt("SkinTiger", 1);
    Wallet::set("coins", 5000);
    shop::inappurchase& s = openShop(R"(
[[skin]]
name = "SkinTawny"
price = 0
[[skin]]
name = "SkinBroken"
price = -1
[[skin]]
name = "SkinTiger"
price = 1200
[[hat]]
name = "HatNone"
price = 0
[[hat]]
name = "HatOdd"
shape = "balloon"
price = 10
[[armor]]
name = "No armor"
price = 0
[[armor]]
name = "Leather"
parts = ["chest"]
price = "cheap"
[[armor]]
name = "Iron"
parts = ["chest", "neck", "shoulders", "helm"]
price = 2000
)");
    // Armor ownership is stored by number. If the broken Leather entry were dropped, Iron would
    // become set 1 and the saved "Armor2" would no longer match it.
    s.SetArmor(2);
    EXPECT_TRUE(armorOn(2));
    EXPECT_TRUE(shown("playbtn")) << "set 2 is still the set the save owns";
    EXPECT_EQ(Prefs::getInt("Armor"), 2);
    // Skins are owned by name but picked and stored by index, so SkinTiger must stay at 2 behind
    // the broken entry.
    s.ChooseTexture(2);
    EXPECT_EQ(Prefs::getInt("setTexture"), 2);
    engine->runSeconds(0.6);
    EXPECT_EQ(bodyTextureName(), "SkinTiger");

    // The unavailable slots cannot be picked, shown or bought.
    s.ChooseHat(0);
    const auto before = Prefs::entries();
    s.ChooseTexture(1);
    s.ChooseHat(1);
    s.SetArmor(1);
    s.openBuyPnl();
    s.openbuyy();
    engine->runSeconds(0.6);
    EXPECT_EQ(Prefs::entries(), before);
    EXPECT_EQ(Wallet::balance("coins"), 5000);
    EXPECT_EQ(bodyTextureName(), "SkinTiger");
}

// The purchase must go by the skin just picked. textureNo changes only at the swap, so at this
// moment it still names the old skin, and buying by it would sell the wrong one.
TEST_F(ShopTest, ABuyRightAfterPickingASkinBuysThatSkin) {
    Wallet::set("coins", 500);
    shop::inappurchase& s = openShop();
    s.ChooseTexture(1);
    confirmPurchase(s);  // before the display has swapped
    EXPECT_EQ(Prefs::getInt("SkinSnow"), 1);
    EXPECT_EQ(Prefs::getInt("setTexture"), 1);
    EXPECT_EQ(Wallet::balance("coins"), 0);
}

TEST_F(ShopTest, LeavingADialogNeverOffersToBuyAnOwnedItem) {
    Wallet::set("coins", 5000);
    shop::inappurchase& s = openShop();
    using Leave = void (shop::inappurchase::*)();
    // Every way out of a dialog has to choose between the buy and play buttons by whether the item
    // on display is owned. Member pointers run the same two checks on all four.
    for (const Leave leave : {&shop::inappurchase::BuyLater, &shop::inappurchase::NowatchVideo,
                              &shop::inappurchase::close, &shop::inappurchase::ifVideoNotWatched}) {
        s.ChooseTexture(0);  // owned
        (s.*leave)();
        EXPECT_FALSE(shown("buyy"));
        EXPECT_TRUE(shown("playbtn"));
        s.ChooseHat(1);  // not owned
        (s.*leave)();
        EXPECT_TRUE(shown("buyy"));
        EXPECT_FALSE(shown("playbtn"));
    }
    // The confirmation left open behind a pick of an owned item charges nothing.
    s.ChooseHat(1);
    // The panel was opened for hat 1 at 800 coins, but hat 0 is on display when the purchase is
    // confirmed. Ownership is therefore checked again at confirmation: the panel closes and all
    // 5000 coins remain.
    s.openBuyPnl();
    s.ChooseHat(0);
    s.openbuyy();
    EXPECT_EQ(Wallet::balance("coins"), 5000);
    EXPECT_FALSE(shown("BuyPnl"));
}

// The save starts empty and nothing was bought, so set 0 has to count as owned without a purchase.
TEST_F(ShopTest, NoArmorIsAlwaysOwned) {
    shop::inappurchase& s = openShop();
    s.SetArmor(0);
    EXPECT_TRUE(shown("playbtn"));
    EXPECT_FALSE(shown("buyy"));
    EXPECT_EQ(Prefs::getInt("Armor", -1), 0);
}

TEST_F(ShopTest, TheBackKeyOpensAndClosesTheExitDialog) {
    openShop();
    ScriptedInput::current().key("press", "Escape");
    // The shop reacts to the key during a frame, so one must run after each press before the panel
    // is checked.
    frames();
    EXPECT_TRUE(shown("ExitPnl"));
    ScriptedInput::current().key("press", "Escape");
    frames();
    EXPECT_FALSE(shown("ExitPnl"));
}

TEST_F(ShopTest, TheBalanceOnScreenFollowsTheWalletEveryFrame) {
    shop::inappurchase& s = openShop();
    // Coins are added past the shop, which must read the wallet itself and not rely on its own
    // purchases and rewards to update the text.
    Wallet::add("coins", 321, "quest reward");
    frames();
    EXPECT_EQ(s.scoretxt->text, "321");
    EXPECT_EQ(s.scorecount, 321);
}

TEST_F(ShopTest, TheWaysOutLoadTheirScenes) {
    struct Case {
        const char* name;
        std::function<void(shop::inappurchase&)> press;
        const char* scene;
        int world;  // -1: not written
    };
    const Case cases[] = {
        {"snow", [](shop::inappurchase& s) { s.chooseWorld(1); }, "Loading", 1},
        {"jungle", [](shop::inappurchase& s) { s.chooseWorld(0); }, "Loading", 0},
        {"levels", [](shop::inappurchase& s) { s.GoToLevelSelection(); }, "LevelSelection", -1},
        {"play", [](shop::inappurchase& s) { s.play(); }, "Loading", -1},
        {"home", [](shop::inappurchase& s) { s.GotoHome(); }, "MainMenu", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a newly loaded scene, so the shop opened by the case before is not
        // still around.
        engine->loadSceneNow("MainMenu");
        // No case writes 5, so finding it afterwards proves that the exit left the chosen world
        // alone.
        Prefs::setInt("World", 5);
        c.press(openShop());
        frames();
        EXPECT_EQ(engine->activeScene().name, c.scene);
        EXPECT_EQ(Prefs::getInt("World"), c.world == -1 ? 5 : c.world);
    }
    engine->loadSceneNow("MainMenu");
    openShop().GoToFreeMode(true);
    EXPECT_EQ(Prefs::getInt("FreeMode"), 1);
}

TEST_F(ShopTest, TheSoundToggleTwiceComesBackToWhereItWas) {
    shop::inappurchase& s = openShop();
    // The picture is on the same object as the button, so this reference sees each change the
    // toggle makes.
    const Image& icon = *s.volumeBtn->gameObject().getComponent<Image>();
    s.triggerAudio();
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_EQ(icon.sprite.name, "soundOff");
    s.triggerAudio();
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_EQ(icon.sprite.name, "soundOn");
}

// A game that dies in the middle of a purchase must not leave the item owned and the coins
// still there. Here the debit's ledger line never lands, as if the game died writing it.
TEST_F(ShopTest, APurchaseCutShortLeavesNeitherTheItemNorTheDebit) {
    // mkdtemp writes the generated name over the X characters, so this must be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/apex-shop-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    OpenResult opened = SaveStore::open(dir);
    ASSERT_NE(opened.store, nullptr) << opened.error;
    // Replaces the fixture's in-memory save, because the test has to close the store and read back
    // what reached the disk.
    SaveStore::setCurrent(opened.store.get());
    Wallet::set("coins", 1000);
    shop::inappurchase& s = openShop();
    s.ChooseHat(2);

    sqlite3* db = nullptr;
    // A second connection adds the trigger. It is kept in the database itself, so it also stops
    // ledger inserts made through the store's connection. It must come after the 1000 coins are
    // set, or that entry could be refused too.
    ASSERT_EQ(sqlite3_open((dir / "save.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TRIGGER dies BEFORE INSERT ON ledger BEGIN SELECT RAISE(ABORT, 'died'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    confirmPurchase(s);
    // Closes everything as the end of a game would: first the engine, then the shared pointer,
    // then the store.
    engine.reset();
    SaveStore::setCurrent(nullptr);
    opened.store.reset();

    OpenResult reopened = SaveStore::open(dir);
    ASSERT_NE(reopened.store, nullptr) << reopened.error;
    SaveStore::setCurrent(reopened.store.get());
    // The item and the debit have to be saved together or not at all. With the ledger line
    // refused, the ownership key must be gone as well and the balance must still be 1000.
    EXPECT_EQ(Prefs::getInt("HatHorns"), 0) << "the hat was given away for nothing";
    EXPECT_EQ(Wallet::balance("coins"), 1000);
    // The fixture's save is made current again before the reopened one is destroyed, so the shared
    // pointer never refers to a dead store. The directory is removed last, once the database in it
    // is closed.
    SaveStore::setCurrent(store.get());
    reopened.store.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace apex
