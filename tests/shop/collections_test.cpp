// The collections screen: counting completed adverts toward packs and unlocking them.

#include <gtest/gtest.h>

#include <limits>

#include "AdvertWorld.h"
#include "platform/core/core.h"
#include "platform/store/store.h"
#include "platform/ui/ui.h"
#include "shop/collectionsController.h"

namespace apex {
namespace {

// Runs the collections screen on an in-memory save. Two keys matter for each pack: "Pack" plus its
// number holds the adverts counted so far, and "PackKey" plus its number holds the unlocked flag,
// where any value but 0 means open. The names are close enough to mix up when adding a test.
class CollectionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::clear();
        Log::clear();
        store = SaveStore::openInMemory();
        SaveStore::setCurrent(store.get());
        engine = std::make_unique<Engine>();
        engine->registerScene("MainMenu", nullptr);
        engine->loadSceneNow("MainMenu");
    }
    void TearDown() override {
        engine.reset();
        SaveStore::setCurrent(nullptr);
        store.reset();
    }

    // Four packs: ids and targets as given, each with a status line and a button.
    shop::collectionsController& openScreen(const std::array<int, 4> targets = {3, 3, 5, 4}) {
        // The controller's pack entries are filled in after the component is added, so the whole
        // screen is assembled before endBuild and the first step. Counts and flags that the
        // opening text should show must be in the save before this call.
        engine->beginBuild();
        GameObject& screen = GameObject::create("Collections");
        auto& c = screen.addComponent<shop::collectionsController>();
        for (int i = 0; i < 4; ++i) {
            GameObject& pack = GameObject::create("Pack" + std::to_string(i));
            pack.setParent(&screen, false);
            GameObject& info = GameObject::create("infoField");
            info.setParent(&pack, false);
            GameObject& btn = GameObject::create("Btn");
            btn.setParent(&pack, false);
            shop::PackInfo& p = c.Collection[static_cast<std::size_t>(i)];
            // PackID is the key of the unlocked flag. The count's key is not set here; the
            // controller uses "Pack" and the index.
            p.PackID = "PackKey" + std::to_string(i);
            p.AdsToWatch = targets[static_cast<std::size_t>(i)];
            p.infoField = info.addComponent<Text>();
            p.Btn = btn.addComponent<Button>();
        }
        engine->endBuild();
        engine->step(1.0 / 60);
        return c;
    }
    // Raises the completion event directly, so a test can count an advert without an ad manager or
    // any game time. The event carries no pack number, and the controller credits the pack in its
    // own ad field.
    static void completeAdvert() { ads::AdsSequence::onRewardedVideoAdCompletedEvent.raise(); }
    static std::string status(const shop::collectionsController& c, const int i) {
        return c.Collection[static_cast<std::size_t>(i)].infoField->text;
    }
    static bool pressable(const shop::collectionsController& c, const int i) {
        return c.Collection[static_cast<std::size_t>(i)].Btn->interactable;
    }

    std::unique_ptr<SaveStore> store;
    std::unique_ptr<Engine> engine;
};

TEST_F(CollectionsTest, TheScreenOpensWithEachPacksCountOrUnlocked) {
    Prefs::setInt("Pack0", 1);
    Prefs::setInt("Pack1", 0);
    Prefs::setInt("PackKey2", 1);  // unlocked, whatever its count says
    Prefs::setInt("Pack2", 0);
    Prefs::setInt("PackKey3", 7);  // any value but 0 counts as unlocked
    // Pack 0 gets a target of 4 here instead of the usual 3, so its line has to read "1 / 4" and
    // shows that the targets come from the pack entries.
    const auto& c = openScreen({4, 3, 5, 4});
    EXPECT_EQ(status(c, 0), "View 1 / 4 Ads to Unlock.");
    EXPECT_EQ(status(c, 1), "View 0 / 3 Ads to Unlock.");
    EXPECT_EQ(status(c, 2), "Unlocked");
    EXPECT_FALSE(pressable(c, 2));
    EXPECT_EQ(status(c, 3), "Unlocked");
    EXPECT_TRUE(pressable(c, 0));
}

// Pack 1 starts at 2 of 3, so one completion brings it exactly to its target and must unlock it.
// Pack 0's flag is checked as well, because 0 is the index used when no pack was chosen.
TEST_F(CollectionsTest, ThePackAskedForLastCountsAndUnlocksAtItsTarget) {
    Prefs::setInt("Pack1", 2);
    auto& c = openScreen();
    c.watchAnAd(1);
    EXPECT_EQ(c.ad, 1);
    completeAdvert();
    EXPECT_EQ(Prefs::getInt("Pack1"), 3);
    EXPECT_EQ(Prefs::getInt("PackKey1"), 1);
    EXPECT_EQ(status(c, 1), "Unlocked");
    EXPECT_FALSE(pressable(c, 1));
    EXPECT_EQ(Prefs::getInt("PackKey0"), 0);

    // Below the target only the count and the line move.
    c.watchAnAd(2);
    completeAdvert();
    EXPECT_EQ(Prefs::getInt("Pack2"), 1);
    EXPECT_EQ(status(c, 2), "View 1 / 5 Ads to Unlock.");
    EXPECT_EQ(Prefs::getInt("PackKey2"), 0);
}

// The ad field starts at 0, so a completion that nobody on this screen asked for moves pack 0 from
// 0 to 1 of 3.
TEST_F(CollectionsTest, BeforeAnyPackIsChosenAdvertsCountForTheFirst) {
    auto& c = openScreen();
    completeAdvert();  // asked for by another screen
    EXPECT_EQ(Prefs::getInt("Pack0"), 1);
    EXPECT_EQ(status(c, 0), "View 1 / 3 Ads to Unlock.");
}

// Pack 3 stands for the whole collection: reaching its target sets all four flags. It starts at 3
// of 4, so a single advert is enough.
TEST_F(CollectionsTest, TheWholeCollectionUnlocksEveryPack) {
    Prefs::setInt("Pack3", 3);
    auto& c = openScreen();
    c.watchAnAd(3);
    completeAdvert();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Prefs::getInt("PackKey" + std::to_string(i)), 1);
        EXPECT_EQ(status(c, i), "Unlocked");
        EXPECT_FALSE(pressable(c, i));
    }
    EXPECT_EQ(Prefs::getInt("Pack0"), 0) << "the other packs' counts stay as they were";
    completeAdvert();
    // The count goes from 3 to 4 at the unlock and to 5 with this advert, past the target of 4.
    EXPECT_EQ(Prefs::getInt("Pack3"), 5) << "counts are never reset";
}

TEST_F(CollectionsTest, AnOpenPackStaysOpenWhenAnotherVideoCountsForIt) {
    // Pack 0 opened by the whole collection with its own count below its target; pack 2's
    // key holds a value other than 1, which counts as open and is left as it is.
    Prefs::setInt("PackKey0", 1);
    Prefs::setInt("Pack0", 1);
    Prefs::setInt("PackKey2", 7);
    auto& c = openScreen();
    // The count moves from 1 to 2, still below the target of 3. A line worked out from the count
    // alone would go back to "View 2 / 3", so the flag has to be looked at first.
    completeAdvert();  // no pack chosen yet: it counts for pack 0
    EXPECT_EQ(Prefs::getInt("Pack0"), 2) << "the count still goes on";
    EXPECT_EQ(status(c, 0), "Unlocked");
    EXPECT_FALSE(pressable(c, 0));
    // The field is set directly, without watchAnAd, to leave an already open pack as the chosen
    // one when the advert completes.
    c.ad = 2;  // chosen before the pack opened elsewhere
    completeAdvert();
    EXPECT_EQ(status(c, 2), "Unlocked");
    EXPECT_EQ(Prefs::getInt("PackKey2"), 7);
}

// Adding one to the largest int overflows, which is undefined behaviour in C++. The count has to
// stay at the maximum and still be compared with the target of 5, so the pack unlocks.
TEST_F(CollectionsTest, ACountAtTheTopStaysThereAndUnlocks) {
    Prefs::setInt("Pack1", std::numeric_limits<int>::max());
    auto& c = openScreen({3, 5, 3, 4});
    c.watchAnAd(1);
    completeAdvert();
    EXPECT_EQ(Prefs::getInt("Pack1"), std::numeric_limits<int>::max());
    EXPECT_EQ(Prefs::getInt("PackKey1"), 1);
    EXPECT_EQ(status(c, 1), "Unlocked");
}

TEST_F(CollectionsTest, CountsSurviveARestart) {
    auto& c = openScreen();
    c.watchAnAd(2);
    completeAdvert();
    completeAdvert();
    // Loading the scene again stands in for a restart, with the same save kept. The reference c
    // belongs to the old screen and is not used after this line.
    engine->loadSceneNow("MainMenu");
    auto& again = openScreen();
    // Which pack was chosen is not saved, so it is back at 0, while the count of 2 is read from
    // the save.
    EXPECT_EQ(again.ad, 0);
    EXPECT_EQ(status(again, 2), "View 2 / 5 Ads to Unlock.");
}

TEST_F(CollectionsTest, WithoutInternetNothingIsAskedForOrCounted) {
    ads::AdsSequence& adverts = test::addAdManager(*engine);
    // Gives the simulated network time to load a video, so the refusal below comes from NoInternet
    // and not from an empty network.
    test::advertSeconds(*engine, 1.0);
    auto& c = openScreen();
    GameObject& noVideo = GameObject::create("NoVideoPnl");
    noVideo.setActive(false);
    c.noVideoPanel = noVideo;
    adverts.NoInternet = true;
    c.watchAnAd(2);
    // The choice of pack is recorded even though no advert could be shown.
    EXPECT_EQ(c.ad, 2);
    EXPECT_FALSE(test::advertOnScreen());
    EXPECT_TRUE(noVideo.activeSelf()) << "the player hears there is no video";
    // The same two seconds let an advert finish further down, so an advert started by mistake
    // would have been counted by now.
    test::advertSeconds(*engine, 2.0);
    EXPECT_EQ(Prefs::getInt("Pack2"), 0);

    noVideo.setActive(false);
    adverts.NoInternet = false;
    c.watchAnAd(2);
    EXPECT_TRUE(test::advertOnScreen());
    EXPECT_FALSE(noVideo.activeSelf());
    test::advertSeconds(*engine, 2.0);
    EXPECT_EQ(Prefs::getInt("Pack2"), 1);

    // No network with a video (the next one never loads): told too.
    Settings::set("ads.admob.fill_rate", 0.0);
    // The video loaded before the fill rate dropped to 0 still plays here. Nothing replaces it, so
    // only the next call finds no video and opens the panel.
    c.watchAnAd(2);
    test::advertSeconds(*engine, 2.0);
    EXPECT_FALSE(noVideo.activeSelf());
    c.watchAnAd(2);
    EXPECT_FALSE(test::advertOnScreen());
    EXPECT_TRUE(noVideo.activeSelf());
}

// Packs are numbered 0 to 3, so 7 and -1 must leave the chosen pack at 0. The hidden screen is
// then tested with pack 0 chosen, the one that would have gone up had it still been listening.
TEST_F(CollectionsTest, AHiddenScreenCountsNothingAndBadPackNumbersAreIgnored) {
    auto& c = openScreen();
    c.watchAnAd(7);
    c.watchAnAd(-1);
    EXPECT_EQ(c.ad, 0);
    c.gameObject().setActive(false);
    completeAdvert();
    EXPECT_EQ(Prefs::getInt("Pack0"), 0);
}

}  // namespace
}  // namespace apex
