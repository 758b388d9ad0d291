/*
 * A press requests an interstitial for slot argu, unless no manager exists or NoInternet is set.
 */
#include "ads/Ad.h"

#include "ads/AdsSequence.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace apex::ads {

void Ad::onClick() {
    if (AdsSequence::instance && !AdsSequence::instance->NoInternet) AdsSequence::instance->ShowInterstitialAds(argu);
}

}  // namespace apex::ads
