#include "ads/FacebookReward.h"

#include "ads/AdsSequence.h"
#include "ads/adAvailable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace apex::ads {

void FacebookReward::initialize(const std::string& id) {
    Unit_id = id;
    // The previous object is not disposed: it may be the video on screen, whose completion
    // must still reach the player.
    rewardedVideoAd = adsdk::AudienceRewardedVideo::create(id);
    isLoaded = false;
    rewardedVideoAd->registerGameObject(manager_.gameObject());
    rewardedVideoAd->onLoaded.add([this] { isLoaded = true; });
    rewardedVideoAd->onWillLogImpression.add([this] { initialize(Unit_id); });
    rewardedVideoAd->onComplete.add([this] { manager_.onRewardedVideoAdCompleted(); });
    rewardedVideoAd->loadAd();
}

bool FacebookReward::ShowReward() {
    if (isLoaded) {
        logDebug("2");
        rewardedVideoAd->show();
        return true;
    }
    initialize(Unit_id);
    return false;
}

void FacebookReward::Loadreward() {
    if (!isLoaded) {
        initialize(Unit_id);
        adAvailable::FbRewardLoaded = false;
    } else {
        adAvailable::FbRewardLoaded = true;
    }
}

}  // namespace apex::ads
