/*
 * Hands out interstitials numbered from 1 and held by shared pointers, which their pending
 * callbacks rely on.
 */
#include "platform/adsdk/StartAppSdk.h"

namespace apex::adsdk {

std::shared_ptr<StartAppInterstitial> StartAppSdk::createInterstitial() {
    if (applicationId_.empty()) return nullptr;
    return std::shared_ptr<StartAppInterstitial>(new StartAppInterstitial(applicationId_, ++created_));
}

}  // namespace apex::adsdk
