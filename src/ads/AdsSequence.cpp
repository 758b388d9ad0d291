/*
 * Picks a network for each advert request and carries reward completions to the main thread. awake
 * claims the shared instance and sizes the slot arrays; start, or a configuration that comes
 * earlier, creates the adapters, and until then show and load requests do nothing. Each adapter
 * answers whether it put an advert on screen, and the first true ends the walk. Completions from
 * other threads are counted and raised by update.
 */
#include "ads/AdsSequence.h"

#include "ads/AdmobInit.h"
#include "ads/AdmobrewardedInit.h"
#include "ads/ApplovinInit.h"
#include "ads/FacebookInit.h"
#include "ads/FacebookReward.h"
#include "ads/OrrinInit.h"
#include "ads/StartAppint.h"
#include "ads/adAvailable.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace apex::ads {

void AdsSequence::describe(FieldList& fields) {
    fields.add("NoInternet", NoInternet);
    fields.add("sceneNumb", sceneNumb);
    fields.add("Sub_scene", Sub_scene);
    fields.add("SneAssign", SneAssign);
    fields.add("k", k);
    fields.add("configurationStarted", configurationStarted);
}

AdsSequence* AdsSequence::instance = nullptr;
RewardedAdCompletedEvent AdsSequence::onRewardedVideoAdCompletedEvent;

AdsSequence::AdsSequence() = default;

AdsSequence::~AdsSequence() {
    // The adapters go first: the one whose SDK reports from its own thread detaches there
    // and must not find this manager half gone.
    admob.reset();
    admobrewarded.reset();
    orrin.reset();
    applovin.reset();
    fb.reset();
    fbRewarded.reset();
    startapp.reset();
    if (instance == this) instance = nullptr;
}

void AdsSequence::awake() {
    // Completions are compared with this thread later, so awake has to run on the main thread.
    mainThread_ = std::this_thread::get_id();
    if (!instance) {
        instance = this;
        Engine::current().keepAcrossScenes(gameObject());
        // A new game run: nothing is known to be loaded yet.
        adAvailable::OrrinRewardLoaded = false;
        adAvailable::AdmobRewardLoaded = false;
        adAvailable::FbRewardLoaded = false;
    } else if (instance != this) {
        // A later scene's copy gives way to the manager already kept, whose lists and adapters
        // stay in use.
        destroy(gameObject());
    }
    scenesArray.assign(kSlots, AdScene{});
    sceneNumb.assign(10, -1);
    Sub_scene.assign(10, -1);
}

void AdsSequence::start() {
    createAdapters();
    std::fill(sceneNumb.begin(), sceneNumb.end(), -1);
    std::fill(Sub_scene.begin(), Sub_scene.end(), -1);
    logDebug("Start");
}

// The adapters are created together, so admob alone tells whether they exist. A second call keeps
// them, along with whatever they have loaded.
void AdsSequence::createAdapters() {
    if (admob) return;
    admob = std::make_unique<AdmobInit>();
    admobrewarded = std::make_unique<AdmobrewardedInit>(*this);
    orrin = std::make_unique<OrrinInit>(*this);
    applovin = std::make_unique<ApplovinInit>(*this);
    fb = std::make_unique<FacebookInit>(*this);
    fbRewarded = std::make_unique<FacebookReward>(*this);
    startapp = std::make_unique<StartAppint>();
}

void AdsSequence::update() {
    // exchange takes the whole count at once: three waiting completions are raised three times,
    // and one that arrives during the loop stays counted for the next frame.
    for (int n = completionsFromOtherThreads_.exchange(0); n > 0; --n) onRewardedVideoAdCompletedEvent.raise();
}

void AdsSequence::onDestroy() {
    if (instance == this) instance = nullptr;
}

void AdsSequence::ShowInterstitialAds(const int S_no) {
    if (S_no < 0 || S_no >= kSlots || !admob) return;
    const auto& details = scenesArray[S_no].interstialScene.interstitialAndVideoDetails;
    if (!details) return;
    // The walk uses a copy, so a list replaced while a network is being shown cannot disturb it.
    const std::vector<MyInterstitialAdsMediation> L = *details;
    const int length = static_cast<int>(L.size());
    SneAssign = true;
    for (int p = 0; p < length; ++p) {
        // Once the slot has served, this jumps one past the position tried last, and SneAssign
        // limits the jump to once per call. With four networks and position 1 tried last, the walk
        // tries 2 and then 3 and ends there; if both fail, the next request wraps to 0.
        if (sceneNumb[S_no] == S_no && SneAssign) {
            Sub_scene[S_no] += 1;
            if (Sub_scene[S_no] >= length) Sub_scene[S_no] = 0;
            p = Sub_scene[S_no];
            SneAssign = false;
        }
        k = static_cast<int>(L[p]);
        sceneNumb[S_no] = S_no;
        // Stored before the attempt, so a network that fails also counts as tried and the next
        // request moves past it.
        Sub_scene[S_no] = p;
        bool shown = false;
        switch (L[p]) {
            case MyInterstitialAdsMediation::ORRINADS: shown = orrin->Show(); break;
            case MyInterstitialAdsMediation::ADMOBINTERSTITIAL: shown = admob->ShowAdmob(); break;
            case MyInterstitialAdsMediation::APPLOVININTERSTITIAL: shown = applovin->ShowInterstitial(); break;
            case MyInterstitialAdsMediation::STARTAPPINTERSTITIAL: shown = startapp->AddShowFullscreenButton(); break;
            default: shown = fb->ShowInterstitial(); break;  // FACEBOOKINTERSTITIAL, EMPTY and CHARTBOOST
        }
        if (shown) return;
    }
}

// Unlike the interstitial walk, this keeps no position: the list order is a fixed priority. A
// false answer covers a bad slot, missing adapters, an absent list and networks that all declined.
bool AdsSequence::ShowRewardedAds(const int i) {
    if (i < 0 || i >= kSlots || !admobrewarded) return false;
    const auto& details = scenesArray[i].rewardedScene.RewardedVideoDetails;
    if (!details) return false;
    const std::vector<MyRewardedVideoAdsMediation> R = *details;
    for (const MyRewardedVideoAdsMediation code : R) {
        bool shown = false;
        switch (code) {
            case MyRewardedVideoAdsMediation::ORRINADSREWARDEDVIDEO: shown = orrin->ShowRewardedAd("rewardedVideo"); break;
            case MyRewardedVideoAdsMediation::ADMOBREWARDEDVIDEO: shown = admobrewarded->ShowAdmob(); break;
            case MyRewardedVideoAdsMediation::FACEBOOKREWARDED: shown = fbRewarded->ShowReward(); break;
            default: break;
        }
        if (shown) return true;
    }
    return false;
}

void AdsSequence::LoadRewarded() {
    if (!admobrewarded) return;
    // A network whose flag is already set is left alone, so repeated calls do not ask it again.
    if (!adAvailable::OrrinRewardLoaded) orrin->Loadreward();
    if (!adAvailable::AdmobRewardLoaded) admobrewarded->Loadreward();
    if (!adAvailable::FbRewardLoaded) fbRewarded->Loadreward();
}

bool AdsSequence::rewardedAdAvailable() {
    return adAvailable::OrrinRewardLoaded || adAvailable::AdmobRewardLoaded || adAvailable::FbRewardLoaded;
}

// On the main thread the event is raised at once, inside this call; from another thread it waits
// in the counter for update.
void AdsSequence::onRewardedVideoAdCompleted() {
    if (std::this_thread::get_id() != mainThread_) {
        completionsFromOtherThreads_.fetch_add(1);
        return;
    }
    onRewardedVideoAdCompletedEvent.raise();
}

}  // namespace apex::ads
