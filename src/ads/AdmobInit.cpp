/*
 * Keeps one interstitial loading or ready: a request replaces the advert object and starts a load,
 * closing an advert starts the next load, and a show attempt that finds nothing loaded starts one
 * too.
 */
#include "ads/AdmobInit.h"

#include "ads/AdRequestFactory.h"
#include "platform/core/Log.h"

namespace apex::ads {

AdmobInit::~AdmobInit() {
    if (interstitial) interstitial->destroy();
}

void AdmobInit::initialize(const std::string& id) { RequestInterstitial(id); }

void AdmobInit::RequestInterstitial(const std::string& adUnitId) {
    if (interstitial) interstitial->destroy();
    interstitial = adsdk::AdmobInterstitial::create(adUnitId);
    // The handlers capture a plain pointer because a shared one, stored in the advert's own
    // events, would keep the advert alive for ever.
    adsdk::AdmobInterstitial* const ad = interstitial.get();
    ad->onAdLoaded.add([] { logDebug("HandleInterstitialLoaded event received"); });
    ad->onAdFailedToLoad.add([](const std::string& message) {
        logDebug("HandleInterstitialFailedToLoad event received with message: " + message);
    });
    ad->onAdOpening.add([] { logDebug("HandleInterstitialOpened event received"); });
    ad->onAdClosed.add([ad] {
        logDebug("HandleInterstitialClosed event received");
        ad->loadAd(CreateAdRequest());
    });
    ad->onAdLeavingApplication.add([] { logDebug("HandleInterstitialLeftApplication event received"); });
    // Loading starts after the handlers are attached, so they hear its outcome.
    ad->loadAd(CreateAdRequest());
}

bool AdmobInit::ShowAdmob() {
    if (!interstitial) return false;
    if (interstitial->isLoaded()) {
        interstitial->show();
        return true;
    }
    interstitial->loadAd(CreateAdRequest());
    return false;
}

}  // namespace apex::ads
