/*
 * Checks each advert adapter against simulated networks whose fill rate and latency the tests set.
 * The tests follow one pattern: create the manager, hand out identifiers, run frames so that loads
 * land, then compare what the show call answers with what is on screen. Time passes only through
 * the frame helpers, so two calls in a row see the network in the same simulated moment.
 */
#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "ads/AdmobInit.h"
#include "ads/AdmobrewardedInit.h"
#include "ads/ApplovinInit.h"
#include "ads/FacebookInit.h"
#include "ads/FacebookReward.h"
#include "ads/OrrinInit.h"
#include "ads/StartAppint.h"
#include "platform/adsdk/AppLovinSdk.h"
#include "platform/adsdk/StartAppSdk.h"

using namespace apex;
using namespace apex::ads;
using apex::test::AdsWorld;

namespace {

// Counts whole lines that are equal to the text, which shows a doubled event that a plain contains
// check would miss.
int logCount(const std::string& line) {
    int n = 0;
    for (const auto& l : Log::lines()) n += l == line;
    return n;
}

using Adapters = AdsWorld;

// Asks in two states: adapters created but not initialized, then initialized with nothing usable.
// The wait after the second round gives a wrongly accepted request time to reach the screen before
// the screen is checked.
TEST_F(Adapters, WithoutIdentifiersNoAdapterShowsAnything) {
    AdsSequence& ads = addManager();
    EXPECT_FALSE(ads.admob->ShowAdmob());
    EXPECT_FALSE(ads.admobrewarded->ShowAdmob());
    EXPECT_FALSE(ads.orrin->Show());
    EXPECT_FALSE(ads.orrin->ShowRewardedAd("rewardedVideo"));
    EXPECT_FALSE(ads.applovin->ShowInterstitial());
    EXPECT_FALSE(ads.fb->ShowInterstitial());
    EXPECT_FALSE(ads.fbRewarded->ShowReward());
    EXPECT_FALSE(ads.startapp->AddShowFullscreenButton());
    // Initialized with the empty identifiers of a device never configured: still nothing.
    ads.AdsIdsInit_withoutNet();
    seconds(1.0);
    EXPECT_FALSE(ads.admob->ShowAdmob());
    EXPECT_FALSE(ads.admobrewarded->ShowAdmob());
    EXPECT_FALSE(ads.orrin->Show());
    EXPECT_FALSE(ads.applovin->ShowInterstitial());
    EXPECT_FALSE(ads.fb->ShowInterstitial());
    EXPECT_FALSE(ads.fbRewarded->ShowReward());
    EXPECT_FALSE(ads.startapp->AddShowFullscreenButton());
    seconds(1.0);
    EXPECT_EQ(onScreen(), "");
    EXPECT_TRUE(Log::contains("HandleInterstitialFailedToLoad event received with message: The ad unit ID is empty."));
}

TEST_F(Adapters, AdmobInterstitialLoadsOnDemandShowsOnceLoadedAndReloadsWhenClosed) {
    AdsSequence& ads = addManager();
    // Set before initialize, so the adapter's first load fails and it starts the next part with
    // nothing to show.
    fill("admob", 0);
    ads.admob->initialize("unit-int");
    seconds(1.0);
    EXPECT_TRUE(Log::contains("HandleInterstitialFailedToLoad event received with message: No fill."));
    fill("admob", 1);
    // The count is taken after the failed load. The refused show adds one load and closing the
    // advert adds another, hence loads + 1 here and loads + 2 at the end.
    const int loads = ads.admob->interstitial->loadsStarted();
    EXPECT_FALSE(ads.admob->ShowAdmob());
    EXPECT_EQ(ads.admob->interstitial->loadsStarted(), loads + 1);
    seconds(1.0);
    EXPECT_TRUE(Log::contains("HandleInterstitialLoaded event received"));
    EXPECT_TRUE(ads.admob->ShowAdmob());
    EXPECT_EQ(onScreen(), "AdMob");
    EXPECT_TRUE(Log::contains("HandleInterstitialOpened event received"));
    finishAdvert();
    EXPECT_TRUE(Log::contains("HandleInterstitialClosed event received"));
    EXPECT_EQ(ads.admob->interstitial->loadsStarted(), loads + 2);
    const adsdk::AdRequest& sent = ads.admob->interstitial->lastRequest();
    // The request carries the child-directed tag with the value false, which differs from leaving
    // the tag out.
    EXPECT_TRUE(sent.childDirectedTagged);
    EXPECT_FALSE(sent.childDirected);
    EXPECT_EQ(sent.extras, (std::map<std::string, std::string>{{"color_bg", "9B30FF"}}));
}

TEST_F(Adapters, AdmobRewardedStartsTheNextLoadWhenOpeningAndASecondConfigurationAttachesNothingTwice) {
    AdsSequence& ads = addManager();
    int heard = 0;
    GameObject& screen = GameObject::create("Screen");
    AdsSequence::onRewardedVideoAdCompletedEvent.subscribe(screen, [&] { ++heard; });
    ads.AdsIdsInit(goodIds());
    // The repeated call is the point of the test: handlers attached a second time would make the
    // three counts at the end 2 instead of 1.
    ads.AdsIdsInit(goodIds());
    seconds(1.0);
    EXPECT_EQ(ads.admobrewarded->rewarded->adUnitId(), "id-1");
    const int loads = ads.admobrewarded->rewarded->loadsStarted();
    EXPECT_TRUE(ads.admobrewarded->ShowAdmob());
    // Far shorter than the 1.2 s that finishAdvert waits, so the extra load must come from the
    // opening and not from the close.
    seconds(0.1);
    EXPECT_EQ(ads.admobrewarded->rewarded->loadsStarted(), loads + 1);
    finishAdvert();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(logCount("HandlerewardedOpened event received"), 1);
    EXPECT_EQ(logCount("HandlerewardedClosed event received"), 1);
}

TEST_F(Adapters, AvailabilityRefreshSetsEachFlagFromItsNetwork) {
    AdsSequence& ads = addManager();
    ads.admobrewarded->Loadreward();  // before configuration: nothing to load for
    EXPECT_FALSE(adAvailable::AdmobRewardLoaded);

    // With no fill the first load fails, so the refresh below finds no load in flight to keep and
    // replaces the object.
    fill("facebook", 0);
    ads.AdsIdsInit(goodIds());
    seconds(1.0);
    const auto before = ads.fbRewarded->rewardedVideoAd;
    ads.fbRewarded->Loadreward();
    EXPECT_FALSE(adAvailable::FbRewardLoaded);
    EXPECT_NE(ads.fbRewarded->rewardedVideoAd, before);  // a fresh object started loading
    // The counter belongs to the new object, so it reads 1 whatever the old one had tried.
    EXPECT_EQ(ads.fbRewarded->rewardedVideoAd->loadsStarted(), 1);
    fill("facebook", 1);
    // The flag is brought up to date by the refresh itself: one call, a second for the load to
    // land, then another call to record the result.
    ads.fbRewarded->Loadreward();
    seconds(1.0);
    ads.fbRewarded->Loadreward();
    EXPECT_TRUE(adAvailable::FbRewardLoaded);

    ads.admobrewarded->Loadreward();
    EXPECT_TRUE(adAvailable::AdmobRewardLoaded);
    // Orrin Ads answers for its default placement until a rewarded advert named one.
    fill("orrin", 0);
    ads.orrin->Loadreward();
    EXPECT_TRUE(adAvailable::OrrinRewardLoaded);
    EXPECT_EQ(ads.orrin->Zone, "");
}

TEST_F(Adapters, AudienceInterstitialRecreatesItsObjectWhenAskedTooEarlyAndAfterEachImpression) {
    AdsSequence& ads = addManager();
    ads.fb->initialize("fb-int");
    const auto first = ads.fb->interstitialAd;
    // No frame has run since initialize, so the load can't have landed yet.
    EXPECT_FALSE(ads.fb->ShowInterstitial());
    EXPECT_NE(ads.fb->interstitialAd, first);
    EXPECT_TRUE(first->disposed());
    seconds(1.0);
    EXPECT_TRUE(ads.fb->isLoaded);
    EXPECT_TRUE(ads.fb->ShowInterstitial());
    EXPECT_EQ(onScreen(), "Audience Network");
    EXPECT_TRUE(Log::contains("2"));
    EXPECT_TRUE(Log::contains("show"));
    // The impression made a fresh object; it has no advert until it reports one.
    EXPECT_FALSE(ads.fb->isLoaded);
    finishAdvert();
    // No further initialize was called: the object made by the impression loaded by itself, and
    // kept the placement checked below.
    EXPECT_TRUE(ads.fb->isLoaded);
    EXPECT_EQ(ads.fb->Unit_id, "fb-int");
    EXPECT_EQ(ads.fb->interstitialAd->placementId(), "fb-int");
}

TEST_F(Adapters, AudienceRewardedAnswersOnlyForItsCurrentVideoAndNeverSticks) {
    // A slow network listed first, AdMob behind it, availability refreshed every 5 s.
    Settings::set("ads.facebook.latency", 12.0);
    AdsSequence& ads = addManager();
    ads.InspectorRewardAdsInit({"FACEBOOKREWARDED", "ADMOBREWARDEDVIDEO"}, 3);
    ads.AdsIdsInit(goodIds());
    int completions = 0;
    GameObject& screen = GameObject::create("Screen");
    AdsSequence::onRewardedVideoAdCompletedEvent.subscribe(screen, [&] { ++completions; });
    const auto loading = ads.fbRewarded->rewardedVideoAd;
    auto refreshFor = [&](const double s) {
        // Refreshes after each full 5 s and after the remainder: 7 s gives steps of 5 and 2, with
        // two refreshes.
        for (double t = 0; t < s; t += 5.0) {
            seconds(std::min(5.0, s - t));
            ads.LoadRewarded();
        }
    };

    // An early press: the Audience Network has nothing yet, so the walk goes on to AdMob.
    refreshFor(6.0);
    EXPECT_EQ(ads.fbRewarded->rewardedVideoAd, loading) << "a refresh must not throw away a load in flight";
    EXPECT_TRUE(ads.ShowRewardedAds(3));
    EXPECT_EQ(onScreen(), "AdMob");
    finishAdvert();
    EXPECT_EQ(completions, 1);

    // The slow load arrives; the next press shows it.
    refreshFor(7.0);
    EXPECT_TRUE(ads.fbRewarded->isLoaded);
    EXPECT_TRUE(adAvailable::FbRewardLoaded);
    EXPECT_TRUE(ads.ShowRewardedAds(3));
    EXPECT_EQ(onScreen(), "Audience Network");
    EXPECT_FALSE(ads.fbRewarded->isLoaded) << "the fresh object made by the impression has no video yet";
    finishAdvert();
    EXPECT_EQ(completions, 2) << "the video on screen still pays after its object was replaced";

    // Right after, the Audience Network has nothing: "not shown", and AdMob serves again.
    EXPECT_FALSE(ads.fbRewarded->ShowReward());
    EXPECT_TRUE(ads.ShowRewardedAds(3));
    EXPECT_EQ(onScreen(), "AdMob");
    finishAdvert();

    // Objects replaced while loading say nothing for the current one when their loads land.
    ads.fbRewarded->initialize("fb-rw");
    seconds(3.0);
    ads.fbRewarded->initialize("fb-rw");
    seconds(10.0);  // the first object's load lands here; the current one has 2 s to go
    EXPECT_FALSE(ads.fbRewarded->isLoaded);
    EXPECT_FALSE(ads.fbRewarded->ShowReward());
    EXPECT_EQ(onScreen(), "");
    seconds(2.5);
    EXPECT_TRUE(ads.fbRewarded->ShowReward());
    EXPECT_EQ(onScreen(), "Audience Network");
}

TEST_F(Adapters, StartAppAnswersShownAtOnceAndTheAdvertFollowsWhenItLoads) {
    AdsSequence& ads = addManager();
    adsdk::AdSdkHost::get().startApp().setApplicationId("sa-app");
    fill("startapp", 0);
    // True here means the request was taken, not that an advert appeared: with no fill the answer
    // is the same, and the error reaches the log later.
    EXPECT_TRUE(ads.startapp->AddShowFullscreenButton());
    EXPECT_TRUE(Log::contains("StartApp interstitial #1"));
    seconds(1.0);
    EXPECT_TRUE(Log::contains("Error No ads available"));
    EXPECT_EQ(onScreen(), "");
    fill("startapp", 1);
    EXPECT_TRUE(ads.startapp->AddShowFullscreenButton());
    // No frame has run since the request, so the screen is still empty; 0.6 s later the advert has
    // loaded and opened without a second call.
    EXPECT_EQ(onScreen(), "");
    seconds(0.6);
    EXPECT_TRUE(Log::contains("Ad loaded"));
    EXPECT_TRUE(Log::contains("Ad shown"));
    EXPECT_EQ(onScreen(), "StartApp");
    finishAdvert();
    EXPECT_TRUE(Log::contains("Ad closed"));
}

TEST_F(Adapters, AppLovinShowsWhatItPreloadedAndPreloadsTheNextItself) {
    AdsSequence& ads = addManager();
    ads.applovin->initialize("al-key");
    // Asked before any frame has run, so the preload begun by initialize isn't ready.
    EXPECT_FALSE(ads.applovin->ShowInterstitial());
    seconds(1.0);
    // The receiver is the name addManager gives the manager's object; the two must stay equal.
    EXPECT_EQ(adsdk::AdSdkHost::get().appLovin().eventReceiver(), "AdsManager");
    EXPECT_TRUE(ads.applovin->ShowInterstitial());
    EXPECT_EQ(onScreen(), "AppLovin");
    EXPECT_FALSE(ads.applovin->ShowInterstitial());  // nothing preloaded while it shows
    finishAdvert();
    // Time for the next preload to land; initialize isn't called again, so the last show proves
    // that the adapter renewed its stock.
    seconds(1.0);
    EXPECT_TRUE(ads.applovin->ShowInterstitial());
}

}  // namespace
