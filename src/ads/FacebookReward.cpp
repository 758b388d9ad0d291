#include "ads/FacebookReward.h"

#include "ads/AdsSequence.h"
#include "ads/adAvailable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace apex::ads {

namespace {

// Everything but the completion: what a replaced object may still say that matters.
void detachAllButCompletion(adsdk::AudienceRewardedVideo& ad) {
    ad.onLoaded.clear();
    ad.onError.clear();
    ad.onWillLogImpression.clear();
    ad.onClicked.clear();
}

}  // namespace

FacebookReward::~FacebookReward() {
    // The SDK may still hold these objects (a load in flight, a video on screen): nothing
    // they raise later may reach this adapter.
    for (const auto& ad : {rewardedVideoAd, onScreen_})
        if (ad) {
            detachAllButCompletion(*ad);
            ad->onComplete.clear();
            ad->onClosed.clear();
        }
}

void FacebookReward::letGo(const std::shared_ptr<adsdk::AudienceRewardedVideo>& old) {
    if (!old) return;
    // A late load or error of an old object must not speak for the new one.
    if (old == onScreen_) detachAllButCompletion(*old);
    else old->dispose();
}

void FacebookReward::initialize(const std::string& id) {
    Unit_id = id;
    letGo(rewardedVideoAd);
    rewardedVideoAd = adsdk::AudienceRewardedVideo::create(id);
    isLoaded = false;
    rewardedVideoAd->registerGameObject(manager_.gameObject());
    rewardedVideoAd->onLoaded.add([this] { readLoaded(); });
    rewardedVideoAd->onWillLogImpression.add([this] { initialize(Unit_id); });
    rewardedVideoAd->onComplete.add([this] { manager_.onRewardedVideoAdCompleted(); });
    rewardedVideoAd->onClosed.add([this, ad = rewardedVideoAd.get()] {
        if (onScreen_.get() == ad) onScreen_.reset();
    });
    rewardedVideoAd->loadAd();
}

void FacebookReward::readLoaded() { isLoaded = rewardedVideoAd && rewardedVideoAd->isValid(); }

bool FacebookReward::loadPending() const { return rewardedVideoAd && rewardedVideoAd->isLoading(); }

bool FacebookReward::ShowReward() {
    readLoaded();
    if (isLoaded) {
        logDebug("2");
        // One video at a time: the last one has not closed yet.
        if (onScreen_) return false;
        const auto ad = rewardedVideoAd;  // its impression replaces rewardedVideoAd during show()
        onScreen_ = ad;
        if (ad->show()) return true;
        // Loaded but not shown (another advert is on screen): it stays ready for the next ask.
        onScreen_.reset();
        return false;
    }
    if (!loadPending()) initialize(Unit_id);
    return false;
}

void FacebookReward::Loadreward() {
    readLoaded();
    if (!isLoaded) {
        if (!loadPending()) initialize(Unit_id);
        adAvailable::FbRewardLoaded = false;
    } else {
        adAvailable::FbRewardLoaded = true;
    }
}

}  // namespace apex::ads
