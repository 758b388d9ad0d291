/*
 * Checks how the manager chooses a network for an advert request. Lists of network names become
 * codes per slot, and a request walks its slot's list, starting after the position tried last,
 * until a network shows an advert or the list ends. That position is kept in Sub_scene and the
 * code tried last in k, so the tests read both to see where a walk stopped. The remaining tests
 * cover odd names, missing slots, overlong lists, the built-in fallback lists and the single
 * manager that outlives scene loads.
 */
#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "ads/AdmobInit.h"
#include "ads/Reader.h"

using namespace apex;
using namespace apex::ads;
using apex::test::AdsWorld;

namespace {

using I = MyInterstitialAdsMediation;

class Mediation : public AdsWorld {
protected:
    // Configures slot 0 with these networks and lets every network load.
    AdsSequence& configured(const std::vector<std::string>& slot0) {
        AdsSequence& ads = addManager();
        ads.InspectorInterstitialAdsInit(slot0, 0);
        ads.AdsIdsInit(goodIds());
        seconds(1.0);
        return ads;
    }
    // Asks for an interstitial at a slot and says which network came on screen.
    std::string request(AdsSequence& ads, const int slot) {
        ads.ShowInterstitialAds(slot);
        const std::string shown = onScreen();
        // Nothing is finished when no advert came up, so failed requests can go through this
        // helper too.
        if (!shown.empty()) finishAdvert();
        seconds(1.0);  // the networks load their next advert
        return shown;
    }
};

TEST_F(Mediation, EveryRequestAtASlotStartsWithTheNetworkAfterTheOneTriedLast) {
    // The four requests try positions 0, 1, 2 and then 0 again, which is why Sub_scene[0] ends at
    // 0.
    AdsSequence& ads = configured({"ADMOBINTERSTITIAL", "ORRINADS", "FACEBOOKINTERSTITIAL"});
    EXPECT_EQ(request(ads, 0), "AdMob");
    EXPECT_EQ(request(ads, 0), "Orrin Ads");
    EXPECT_EQ(request(ads, 0), "Audience Network");
    EXPECT_EQ(request(ads, 0), "AdMob");
    EXPECT_EQ(ads.sceneNumb[0], 0);
    EXPECT_EQ(ads.Sub_scene[0], 0);
    EXPECT_EQ(ads.k, static_cast<int>(I::ADMOBINTERSTITIAL));
}

TEST_F(Mediation, AFailedWalkRemembersItsLastPositionAndTheNextOneWrapsToTheStart) {
    fill("orrin", 0);
    fill("facebook", 0);
    AdsSequence& ads = configured({"ADMOBINTERSTITIAL", "ORRINADS", "FACEBOOKINTERSTITIAL"});
    EXPECT_EQ(request(ads, 0), "AdMob");
    // This walk starts at position 1, fails there and at 2, and stops at the end of the list
    // without going back to AdMob. The next one starts after 2 and so wraps to 0.
    EXPECT_EQ(request(ads, 0), "");  // Orrin Ads and the Audience Network have nothing
    EXPECT_EQ(ads.Sub_scene[0], 2);
    EXPECT_EQ(request(ads, 0), "AdMob");
    // Slots keep their own memory.
    ads.InspectorInterstitialAdsInit({"ORRINADS", "ADMOBINTERSTITIAL"}, 1);
    // Slot 1 begins at its own position 0, where Orrin Ads has nothing, and moves on to 1. Slot 0
    // still remembers 0.
    EXPECT_EQ(request(ads, 1), "AdMob");
    EXPECT_EQ(ads.Sub_scene[1], 1);
    EXPECT_EQ(ads.Sub_scene[0], 0);
}

TEST_F(Mediation, AOneNetworkListAlwaysTriesThatNetworkAndUnknownCodesUseTheAudienceNetwork) {
    AdsSequence& ads = configured({"APPLOVININTERSTITIAL"});
    EXPECT_EQ(request(ads, 0), "AppLovin");
    // With one entry, the position after 0 wraps to 0 again, so the same network is asked each
    // time.
    EXPECT_EQ(request(ads, 0), "AppLovin");
    EXPECT_EQ(ads.Sub_scene[0], 0);
    // CHARTBOOST has an enumerator of its own, while EMPTY is an unknown name that is read as
    // FACEBOOKINTERSTITIAL. Both end at the Audience Network.
    ads.InspectorInterstitialAdsInit({"CHARTBOOST"}, 2);
    ads.InspectorInterstitialAdsInit({"EMPTY"}, 4);
    EXPECT_EQ(request(ads, 2), "Audience Network");
    EXPECT_EQ(request(ads, 4), "Audience Network");
}

TEST_F(Mediation, AStartAppEntryEndsTheWalkEvenWhenItsAdvertNeverArrives) {
    fill("startapp", 0);
    AdsSequence& ads = configured({"STARTAPPINTERSTITIAL", "ADMOBINTERSTITIAL"});
    // Taken after AdMob has loaded its first advert. An unchanged count at the end shows that the
    // walk did not go on to the second entry.
    const int admobLoads = ads.admob->interstitial->loadsStarted();
    // Called directly and not through request(), because the state has to be checked both before
    // and after the second in which StartApp answers.
    ads.ShowInterstitialAds(0);
    EXPECT_EQ(onScreen(), "");
    EXPECT_EQ(ads.k, static_cast<int>(I::STARTAPPINTERSTITIAL));
    seconds(1.0);
    EXPECT_TRUE(Log::contains("Error No ads available"));
    EXPECT_EQ(onScreen(), "");
    EXPECT_EQ(ads.admob->interstitial->loadsStarted(), admobLoads);  // AdMob was never asked
}

TEST_F(Mediation, SlotsWithoutAListOrOutsideTheRangeShowNothing) {
    AdsSequence& ads = addManager();
    // At this point there are neither lists nor identifiers, and requests must already be
    // harmless.
    for (const int slot : {0, 3, 4}) {
        ads.ShowInterstitialAds(slot);
        ads.ShowRewardedAds(slot);
    }
    ads.AdsIdsInit(goodIds());
    ads.InspectorInterstitialAdsInit({"ADMOBINTERSTITIAL"}, 0);
    ads.InspectorRewardAdsInit({"ADMOBREWARDEDVIDEO"}, 3);
    // An empty list counts like no list: slot 1 is requested below and shows nothing.
    ads.InspectorInterstitialAdsInit({}, 1);
    seconds(1.0);
    // Slot 3 has only a rewarded list and slot 0 only an interstitial one, so both the slot and
    // the kind of advert have to match.
    for (const int slot : {-1, 1, 3, 5, 9, 1000}) ads.ShowInterstitialAds(slot);
    for (const int slot : {-1, 0, 5, 1000}) ads.ShowRewardedAds(slot);
    EXPECT_EQ(onScreen(), "");
    // The ten entries keep their starting value of -1, whereas a served request at slot 0 sets its
    // entry to 0.
    EXPECT_EQ(ads.sceneNumb, std::vector<int>(10, -1));
}

TEST_F(Mediation, NetworkNamesMatchExactlyOrBecomeCodeZero) {
    AdsSequence& ads = addManager();
    // Nine entries result. The second to sixth are a name with a leading space, an empty name,
    // EMPTY, a lower-case name and one with a trailing space, and each becomes code zero,
    // FACEBOOKINTERSTITIAL.
    ads.InspectorInterstitialAdsInit(Reader::splitAtCommas("ADMOBINTERSTITIAL, ORRINADS,,EMPTY,orrinads,ORRINADS ,"
                                                           "CHARTBOOST,STARTAPPINTERSTITIAL,APPLOVININTERSTITIAL"),
                                     0);
    EXPECT_EQ(*ads.scenesArray[0].interstialScene.interstitialAndVideoDetails,
              (std::vector<I>{I::ADMOBINTERSTITIAL, I::FACEBOOKINTERSTITIAL, I::FACEBOOKINTERSTITIAL,
                              I::FACEBOOKINTERSTITIAL, I::FACEBOOKINTERSTITIAL, I::FACEBOOKINTERSTITIAL, I::CHARTBOOST,
                              I::STARTAPPINTERSTITIAL, I::APPLOVININTERSTITIAL}));
    using R = MyRewardedVideoAdsMediation;
    // Code zero means a different network in the rewarded enum: the third name, with its leading
    // space, becomes ORRINADSREWARDEDVIDEO.
    ads.InspectorRewardAdsInit(Reader::splitAtCommas("FACEBOOKREWARDED,ADMOBREWARDEDVIDEO, FACEBOOKREWARDED"), 3);
    EXPECT_EQ(*ads.scenesArray[3].rewardedScene.RewardedVideoDetails,
              (std::vector<R>{R::FACEBOOKREWARDED, R::ADMOBREWARDEDVIDEO, R::ORRINADSREWARDEDVIDEO}));
    // A later list replaces the whole slot.
    ads.InspectorInterstitialAdsInit({"ORRINADS"}, 0);
    EXPECT_EQ(*ads.scenesArray[0].interstialScene.interstitialAndVideoDetails, std::vector<I>{I::ORRINADS});
}

TEST_F(Mediation, AHugeListIsCutWhenReadSoOneRequestTriesAFewNetworksOnly) {
    // Without fill no entry can end the walk early, so it runs through the whole list: 60000 names
    // are cut to 32, at positions 0 to 31.
    fill("facebook", 0);
    AdsSequence& ads = addManager();
    ads.InspectorInterstitialAdsInit(std::vector<std::string>(60000, "FACEBOOKINTERSTITIAL"), 0);
    ads.InspectorRewardAdsInit(std::vector<std::string>(60000, "FACEBOOKREWARDED"), 3);
    ads.AdsIdsInit(goodIds());
    seconds(1.0);
    EXPECT_EQ(ads.scenesArray[0].interstialScene.interstitialAndVideoDetails->size(), AdsSequence::kMaxListLength);
    EXPECT_EQ(ads.scenesArray[3].rewardedScene.RewardedVideoDetails->size(), AdsSequence::kMaxListLength);
    EXPECT_TRUE(Log::contains("lists 60000 interstitial networks for slot 0; only the first 32 are used"));
    ads.ShowInterstitialAds(0);
    EXPECT_EQ(ads.Sub_scene[0], 31) << "the walk ended at the list's last entry";
    EXPECT_FALSE(ads.ShowRewardedAds(3));
    seconds(1.0);  // the loads the walk started all answer in one frame
    EXPECT_EQ(onScreen(), "");
}

TEST_F(Mediation, FallbackListsAreFourRandomInterstitialsPerSlotAndAFixedRewardedList) {
    AdsSequence& ads = addManager();
    ads.InspectorInterstitialAdsInit_Withoutnet();
    ads.InspectorRewardAdsInit_Withoutnet();
    for (int slot = 0; slot < 5; ++slot) {
        const auto& list = ads.scenesArray[slot].interstialScene.interstitialAndVideoDetails;
        ASSERT_TRUE(list.has_value()) << slot;
        ASSERT_EQ(list->size(), 4u) << slot;
        // The choice is random, so only the range of the codes can be checked.
        for (const I code : *list) {
            EXPECT_GE(static_cast<int>(code), 0);
            EXPECT_LE(static_cast<int>(code), 4);
        }
        EXPECT_EQ(ads.scenesArray[slot].rewardedScene.RewardedVideoDetails.has_value(), slot == 3);
    }
    using R = MyRewardedVideoAdsMediation;
    EXPECT_EQ(*ads.scenesArray[3].rewardedScene.RewardedVideoDetails,
              (std::vector<R>{R::ORRINADSREWARDEDVIDEO, R::ADMOBREWARDEDVIDEO, R::FACEBOOKREWARDED}));
    int logged = 0;
    for (const auto& line : Log::lines()) logged += line.rfind("Fallback interstitial network for slot", 0) == 0;
    // Five slots with four entries each write one line per entry.
    EXPECT_EQ(logged, 20);
}

TEST_F(Mediation, OneAdManagerPerGameRunSurvivesSceneLoads) {
    engine->registerScene("MainMenu", [](Scene&) { GameObject::create("AdsManager").addComponent<AdsSequence>(); });
    engine->registerScene("Jungle", [](Scene&) {});
    engine->loadSceneNow("MainMenu");
    engine->step(1.0 / 60);
    AdsSequence* const first = AdsSequence::instance;
    ASSERT_NE(first, nullptr);
    // Marks this manager. A replacement would start with the flag unset, so finding it set at the
    // end identifies the survivor.
    first->NoInternet = true;
    engine->loadScene("Jungle");
    engine->step(1.0 / 60);
    engine->loadScene("MainMenu");  // brings a second manager, which must go
    // The scene's second manager is created and removed again within these two frames, so the
    // count is taken only after both.
    engine->step(1.0 / 60);
    engine->step(1.0 / 60);
    EXPECT_EQ(AdsSequence::instance, first);
    EXPECT_TRUE(AdsSequence::instance->NoInternet);
    EXPECT_EQ(engine->findAll<AdsSequence>().size(), 1u);
    EXPECT_TRUE(Log::contains("Start"));
}

}  // namespace
