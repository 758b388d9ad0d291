#include "ads/ApplovinInit.h"

#include "ads/AdsSequence.h"
#include "platform/adsdk/AdSdkHost.h"
#include "platform/adsdk/AppLovinSdk.h"
#include "platform/core/GameObject.h"

namespace apex::ads {

void ApplovinInit::initialize(const std::string& id) {
    adsdk::AppLovinSdk& sdk = adsdk::AdSdkHost::get().appLovin();
    sdk.setSdkKey(id);
    sdk.initializeSdk();
    // The SDK reports to the ad manager's object by name; the manager answers none of it.
    sdk.setEventReceiver(manager_.gameObject().name());
    sdk.preloadInterstitial();
}

bool ApplovinInit::ShowInterstitial() {
    adsdk::AppLovinSdk& sdk = adsdk::AdSdkHost::get().appLovin();
    if (!sdk.hasPreloadedInterstitial()) return false;
    sdk.showInterstitial();
    return true;
}

}  // namespace apex::ads
