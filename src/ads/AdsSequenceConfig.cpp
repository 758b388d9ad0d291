// The ad manager's configuration: placement lists from the configuration's network names
// or from the built-in fallback, and the networks' identifiers with their stored copy.

#include <string>

#include "ads/AdmobInit.h"
#include "ads/AdmobrewardedInit.h"
#include "ads/AdsSequence.h"
#include "ads/ApplovinInit.h"
#include "ads/FacebookInit.h"
#include "ads/FacebookReward.h"
#include "ads/OrrinInit.h"
#include "ads/StartAppint.h"
#include "platform/adsdk/AdSdkHost.h"
#include "platform/adsdk/StartAppSdk.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/Prefs.h"

namespace apex::ads {
namespace {

// The number is the position in the configuration's identifier list, so slot 4 is stored as ID_4.
// AdsIdsInit_withoutNet spells out the same keys.
std::string idKey(const std::size_t slot) { return "ID_" + std::to_string(slot); }

// Gives the number of names to read: 32 names are all used, while 40 are cut to the first 32 with
// a log line.
std::size_t boundedLength(const std::vector<std::string>& names, const int slot, const char* kind) {
    if (names.size() <= AdsSequence::kMaxListLength) return names.size();
    logDebug("The advert configuration lists " + std::to_string(names.size()) + " " + kind + " networks for slot " +
             std::to_string(slot) + "; only the first " + std::to_string(AdsSequence::kMaxListLength) +
             " are used. Shorten the list on the server.");
    return AdsSequence::kMaxListLength;
}

}  // namespace

void AdsSequence::InspectorInterstitialAdsInit(const std::vector<std::string>& adsName, const int index) {
    // scenesArray is empty until awake, so a list that arrives before then is dropped.
    if (index < 0 || index >= static_cast<int>(scenesArray.size())) return;
    const std::size_t length = boundedLength(adsName, index, "interstitial");
    std::vector<MyInterstitialAdsMediation> list;
    list.reserve(length);
    // Codes keep the order of the names, which is the order the networks are tried in. An unknown
    // word still takes a place, as code 0.
    for (std::size_t n = 0; n < length; ++n) list.push_back(interstitialCodeOf(adsName[n]));
    // The slot's old list is replaced whole. An empty adsName leaves a list that is present but
    // has no entries, so requests there show nothing.
    scenesArray[index].interstialScene.interstitialAndVideoDetails = std::move(list);
}

void AdsSequence::InspectorRewardAdsInit(const std::vector<std::string>& adsName, const int index) {
    if (index < 0 || index >= static_cast<int>(scenesArray.size())) return;
    const std::size_t length = boundedLength(adsName, index, "rewarded");
    std::vector<MyRewardedVideoAdsMediation> list;
    list.reserve(length);
    for (std::size_t n = 0; n < length; ++n) list.push_back(rewardedCodeOf(adsName[n]));
    scenesArray[index].rewardedScene.RewardedVideoDetails = std::move(list);
}

// Gives every slot four codes drawn independently, so a network can appear more than once in a
// list. Lists already read from a configuration are overwritten.
void AdsSequence::InspectorInterstitialAdsInit_Withoutnet() {
    for (int slot = 0; slot < static_cast<int>(scenesArray.size()); ++slot) {
        std::vector<MyInterstitialAdsMediation> list;
        for (int n = 0; n < 4; ++n) {
            const auto code = static_cast<MyInterstitialAdsMediation>(Random::range(0, 5));
            logDebug("Fallback interstitial network for slot " + std::to_string(slot) + ": " +
                     std::to_string(static_cast<int>(code)) + " (" + std::string(nameOf(code)) + ")");
            list.push_back(code);
        }
        scenesArray[slot].interstialScene.interstitialAndVideoDetails = std::move(list);
    }
}

void AdsSequence::InspectorRewardAdsInit_Withoutnet() {
    // Only slot 3 gets a rewarded list here, so it must exist; the other slots keep what they had.
    if (scenesArray.size() <= 3) return;
    scenesArray[3].rewardedScene.RewardedVideoDetails = std::vector<MyRewardedVideoAdsMediation>{
        MyRewardedVideoAdsMediation::ORRINADSREWARDEDVIDEO, MyRewardedVideoAdsMediation::ADMOBREWARDEDVIDEO,
        MyRewardedVideoAdsMediation::FACEBOOKREWARDED};
}

void AdsSequence::AdsIdsInit(const std::vector<std::string>& id) {
    // A list shorter than expected gives empty identifiers for the missing positions instead of
    // reading past its end.
    const auto slot = [&](const std::size_t n) { return n < id.size() ? id[n] : std::string(); };
    AdIdList.AdmobInterstitialAdUnitID = slot(0);
    AdIdList.AdmobRewardedVideoAdUnitID = slot(1);
    AdIdList.ApplovinID = slot(4);
    AdIdList.OrrinadsAppID = slot(5);
    AdIdList.StartappApplicationId = slot(6);
    AdIdList.FacebookInterstitialUnitId = slot(7);
    AdIdList.FacebookRewardedUnitId = slot(8);
    AdIdList.FacebookNativeId = slot(9);
    // Every position is stored, including 2 and 3, which fill no field above. A shorter list
    // leaves the stored values beyond its end as they were.
    for (std::size_t n = 0; n < id.size(); ++n) Prefs::setString(idKey(n), id[n]);
    initializeAdapters();
}

// Reads the stored copy back with the same positions AdsIdsInit uses; a position changed in one
// must change in the other.
void AdsSequence::AdsIdsInit_withoutNet() {
    AdIdList.AdmobInterstitialAdUnitID = Prefs::getString("ID_0");
    AdIdList.AdmobRewardedVideoAdUnitID = Prefs::getString("ID_1");
    AdIdList.ApplovinID = Prefs::getString("ID_4");
    AdIdList.OrrinadsAppID = Prefs::getString("ID_5");
    AdIdList.StartappApplicationId = Prefs::getString("ID_6");
    AdIdList.FacebookInterstitialUnitId = Prefs::getString("ID_7");
    AdIdList.FacebookRewardedUnitId = Prefs::getString("ID_8");
    AdIdList.FacebookNativeId = Prefs::getString("ID_9");
    initializeAdapters();
}

void AdsSequence::initializeAdapters() {
    // A configuration may arrive before start has run, so the adapters are created here if needed;
    // start then finds them and keeps them.
    createAdapters();
    admob->initialize(AdIdList.AdmobInterstitialAdUnitID);
    admobrewarded->initialize(AdIdList.AdmobRewardedVideoAdUnitID);
    orrin->initialize(AdIdList.OrrinadsAppID);
    applovin->initialize(AdIdList.ApplovinID);
    fb->initialize(AdIdList.FacebookInterstitialUnitId);
    fbRewarded->initialize(AdIdList.FacebookRewardedUnitId);
    // The application identifier is set before the load below, which belongs to the same SDK.
    adsdk::AdSdkHost::get().startApp().setApplicationId(AdIdList.StartappApplicationId);
    startapp->LoadInterstitial();
}

}  // namespace apex::ads
