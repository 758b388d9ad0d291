#include "ads/AdmobrewardedInit.h"

#include "ads/AdRequestFactory.h"
#include "ads/AdsSequence.h"
#include "ads/adAvailable.h"
#include "platform/core/Log.h"

namespace apex::ads {

AdmobrewardedInit::~AdmobrewardedInit() {
    // Waits for a handler running on the SDK's thread, then nothing more arrives.
    for (auto& d : detach_) d();
}

std::string AdmobrewardedInit::adID() const {
    const std::lock_guard lock(adIdMutex_);
    return adID_;
}

void AdmobrewardedInit::initialize(const std::string& id) {
    {
        const std::lock_guard lock(adIdMutex_);
        adID_ = id;
    }
    Requestrewarded(id);
    // The video object is shared by the whole game: a second configuration must not make
    // every event, and so every reward, arrive twice.
    if (detach_.empty()) attachHandlers();
}

void AdmobrewardedInit::Requestrewarded(const std::string& adUnitId) {
    rewarded = adsdk::AdmobRewardedVideo::instance();
    rewarded->loadAd(CreateAdRequest(), adUnitId);
}

void AdmobrewardedInit::attachHandlers() {
    adsdk::AdmobRewardedVideo* const video = rewarded.get();
    const auto keep = [this](auto& event, int id) { detach_.push_back([&event, id] { event.remove(id); }); };
    keep(video->onAdLoaded, video->onAdLoaded.add([] { logDebug("HandlerewardedLoaded event received"); }));
    keep(video->onAdFailedToLoad, video->onAdFailedToLoad.add([](const std::string& message) {
        logDebug("HandlerewardedFailedToLoad event received with message: " + message);
    }));
    keep(video->onAdOpening, video->onAdOpening.add([this, video] {
        logDebug("HandlerewardedOpened event received");
        video->loadAd(CreateAdRequest(), adID());
    }));
    keep(video->onAdRewarded, video->onAdRewarded.add([this] { manager_.onRewardedVideoAdCompleted(); }));
    keep(video->onAdClosed, video->onAdClosed.add([] { logDebug("HandlerewardedClosed event received"); }));
    keep(video->onAdLeavingApplication,
         video->onAdLeavingApplication.add([] { logDebug("HandlerewardedLeftApplication event received"); }));
}

bool AdmobrewardedInit::ShowAdmob() {
    if (!rewarded) return false;
    if (rewarded->isLoaded()) {
        rewarded->show();
        return true;
    }
    rewarded->loadAd(CreateAdRequest(), adID());
    return false;
}

void AdmobrewardedInit::Loadreward() {
    // Before the configuration there is no ad unit to load for.
    if (!rewarded) {
        adAvailable::AdmobRewardLoaded = false;
        return;
    }
    if (!rewarded->isLoaded()) {
        Requestrewarded(adID());
        adAvailable::AdmobRewardLoaded = false;
    }
    if (rewarded->isLoaded()) adAvailable::AdmobRewardLoaded = true;
}

}  // namespace apex::ads
