#pragma once
// The ad manager: which network serves each advert the game asks for. One per game run,
// created with the first scene that holds it and kept through every scene change.
//
// Screens use it through AdsSequence::instance:
//   NoInternet                    skip advert requests while true
//   ShowInterstitialAds(slot)     interstitial at placement slot 0 to 4
//   ShowRewardedAds(3)            rewarded advert; the reward comes only through
//   onRewardedVideoAdCompletedEvent, heard by every enabled subscriber
// Each slot holds ordered network lists. An interstitial request walks its slot's list
// from the network after the one tried last time there; a rewarded request walks from
// the start. The walk stops at the first network that puts an advert on screen.

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdNetworkIDs.h"
#include "ads/AdScene.h"
#include "ads/RewardedAdCompletedEvent.h"
#include "platform/core/Fields.h"
#include "platform/core/Component.h"

namespace apex::ads {

class AdmobInit;
class AdmobrewardedInit;
class ApplovinInit;
class FacebookInit;
class FacebookReward;
class OrrinInit;
class StartAppint;

class AdsSequence : public Component {
public:
    static constexpr int kSlots = 5;
    // A placement list longer than this is cut when read: six networks exist, and every
    // entry tried costs a load.
    static constexpr std::size_t kMaxListLength = 32;

    static AdsSequence* instance;
    static RewardedAdCompletedEvent onRewardedVideoAdCompletedEvent;

    std::vector<AdScene> scenesArray;
    AdNetworkIDs AdIdList;
    bool NoInternet = false;
    std::vector<int> sceneNumb;  // per slot: the slot number once it has served, else -1
    std::vector<int> Sub_scene;  // per slot: list position of the network tried last
    bool SneAssign = false;
    int k = 0;
    // The configuration is read once per game run: set by the first configuration reader.
    bool configurationStarted = false;

    AdsSequence();
    ~AdsSequence() override;

    std::unique_ptr<AdmobInit> admob;
    std::unique_ptr<AdmobrewardedInit> admobrewarded;
    std::unique_ptr<OrrinInit> orrin;
    std::unique_ptr<ApplovinInit> applovin;
    std::unique_ptr<FacebookInit> fb;
    std::unique_ptr<FacebookReward> fbRewarded;
    std::unique_ptr<StartAppint> startapp;

    void describe(FieldList& fields) override;
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void ShowInterstitialAds(int S_no);
    // True when a network put a video on screen; the reward still comes only through the
    // completion notification. A screen that offered the video tells the player when not.
    bool ShowRewardedAds(int i);
    // Asks each rewarded network not yet known to be ready to load, and updates the flags.
    void LoadRewarded();
    // True while at least one rewarded network reported an advert ready.
    static bool rewardedAdAvailable();

    // Configuration (from the configuration reader).
    void InspectorInterstitialAdsInit(const std::vector<std::string>& adsName, int index);
    void InspectorRewardAdsInit(const std::vector<std::string>& adsName, int index);
    void InspectorInterstitialAdsInit_Withoutnet();
    void InspectorRewardAdsInit_Withoutnet();
    void AdsIdsInit(const std::vector<std::string>& id);
    void AdsIdsInit_withoutNet();

    // Raises the completion notification. Safe from any thread: from an SDK's own
    // thread it is handed to the main thread and raised there in the next frame.
    void onRewardedVideoAdCompleted();

private:
    void createAdapters();
    void initializeAdapters();

    std::thread::id mainThread_;
    std::atomic<int> completionsFromOtherThreads_{0};
};

}  // namespace apex::ads
