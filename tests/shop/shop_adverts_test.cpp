// The shop's coin offer: a rewarded advert watched to the end pays 1000 coins.

#include "AdvertWorld.h"
#include "ShopWorld.h"

namespace apex {
namespace {

using test::ShopWorld;

class ShopAdverts : public ShopWorld {};

// The event is raised directly, so no ad manager is needed. The starting 10 coins make the total
// 1010, which shows that the reward is added to the balance and does not replace it.
TEST_F(ShopAdverts, EveryCompletedAdvertPaysAThousandWhileTheShopIsOpen) {
    Wallet::set("coins", 10);
    shop::inappurchase& s = openShop();
    s.ChooseHat(1);
    s.getCoins();
    // Completions reach every enabled screen, whoever asked for the advert.
    ads::AdsSequence::onRewardedVideoAdCompletedEvent.raise();
    EXPECT_EQ(Wallet::balance("coins"), 1010);
    EXPECT_EQ(s.scorecount, 1010);
    EXPECT_EQ(s.scoretxt->text, "1010");
    EXPECT_FALSE(shown("watchVideoPanel"));
    EXPECT_TRUE(shown("buyy")) << "the hat on display is still for sale";
    // getCoins is not called again, yet this completion pays too: the reward depends on the shop
    // being enabled, not on a request it made.
    ads::AdsSequence::onRewardedVideoAdCompletedEvent.raise();
    EXPECT_EQ(Wallet::balance("coins"), 2010);

    // A hidden shop hears nothing; shown again, it hears each advert once.
    s.gameObject().setActive(false);
    ads::AdsSequence::onRewardedVideoAdCompletedEvent.raise();
    EXPECT_EQ(Wallet::balance("coins"), 2010);
    // Showing the shop again must subscribe it exactly once. A leftover or doubled subscription
    // would pay 2000 here and give 4010 instead of 3010.
    s.gameObject().setActive(true);
    ads::AdsSequence::onRewardedVideoAdCompletedEvent.raise();
    EXPECT_EQ(Wallet::balance("coins"), 3010);
}

TEST_F(ShopAdverts, WatchingTheOfferedVideoToTheEndPaysAndSkippingPaysNothing) {
    ads::AdsSequence& adverts = test::addAdManager(*engine);
    // Lets the network load a video before the shop asks for one.
    test::advertSeconds(*engine, 1.0);
    shop::inappurchase& s = openShop();
    s.getCoins();
    EXPECT_TRUE(shown("watchVideoPanel"));
    s.watchVideo();
    EXPECT_FALSE(shown("watchVideoPanel"));
    EXPECT_TRUE(test::advertOnScreen());
    EXPECT_EQ(Wallet::balance("coins"), 0) << "coins come only when the advert ends";
    test::advertSeconds(*engine, 2.0);
    EXPECT_EQ(Wallet::balance("coins"), 1000);

    // A skipped advert still appears on screen but ends without the completion event, so the
    // balance stays at 1000 after the same two seconds that paid before.
    Settings::set("ads.next_outcome", std::string("skip"));
    s.watchVideo();
    EXPECT_TRUE(test::advertOnScreen());
    test::advertSeconds(*engine, 2.0);
    EXPECT_EQ(Wallet::balance("coins"), 1000);

    EXPECT_FALSE(shown("NoVideoPnl")) << "both videos were shown";

    // The offer panel closes here as well, and the no-video panel takes its place, so the player
    // is not left with a button that does nothing.
    adverts.NoInternet = true;
    s.getCoins();
    s.watchVideo();
    EXPECT_FALSE(shown("watchVideoPanel"));
    EXPECT_TRUE(shown("NoVideoPnl"));
    EXPECT_FALSE(test::advertOnScreen()) << "without internet no advert is asked for";
    test::advertSeconds(*engine, 2.0);
    EXPECT_EQ(Wallet::balance("coins"), 1000);
}

TEST_F(ShopAdverts, WhenNoNetworkHasAVideoThePlayerIsToldSo) {
    // Set before the ad manager exists, so no video is ever loaded. SetUp clears the settings,
    // which keeps this rate out of the next test.
    Settings::set("ads.admob.fill_rate", 0.0);
    test::addAdManager(*engine);
    test::advertSeconds(*engine, 1.0);
    shop::inappurchase& s = openShop();
    s.getCoins();
    s.watchVideo();
    EXPECT_FALSE(test::advertOnScreen());
    EXPECT_FALSE(shown("watchVideoPanel"));
    EXPECT_TRUE(shown("NoVideoPnl"));
    test::advertSeconds(*engine, 2.0);
    EXPECT_EQ(Wallet::balance("coins"), 0);
}

}  // namespace
}  // namespace apex
