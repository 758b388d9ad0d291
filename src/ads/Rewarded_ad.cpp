#include "ads/Rewarded_ad.h"

#include "ads/AdsSequence.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace apex::ads {

// Offline there is no list to walk, so the request shows nothing by itself.
void Rewarded_ad::onClick() {
    if (AdsSequence::instance) AdsSequence::instance->ShowRewardedAds(argu);
}

}  // namespace apex::ads
