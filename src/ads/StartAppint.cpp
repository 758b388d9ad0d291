/*
 * Creates a StartApp interstitial that shows itself as soon as it has loaded, so asking for one
 * and showing it are a single step.
 */
#include "ads/StartAppint.h"

#include "platform/adsdk/AdSdkHost.h"
#include "platform/adsdk/StartAppSdk.h"
#include "platform/core/Log.h"

namespace apex::ads {

std::shared_ptr<adsdk::StartAppInterstitial> StartAppint::LoadInterstitial() {
    auto ad = adsdk::AdSdkHost::get().startApp().createInterstitial();
    if (!ad) return nullptr;
    // The handler is stored in the advert itself; capturing the shared pointer there would make
    // the advert keep itself alive.
    adsdk::StartAppInterstitial* const raw = ad.get();
    ad->onLoaded.add([raw] {
        logDebug("Ad loaded");
        raw->show();
    });
    ad->onFailedToLoad.add([](const std::string& message) { logDebug("Error " + message); });
    ad->onShown.add([] { logDebug("Ad shown"); });
    ad->onClosed.add([] { logDebug("Ad closed"); });
    ad->onClicked.add([] { logDebug("Ad clicked"); });
    return ad;
}

bool StartAppint::AddShowFullscreenButton() {
    const auto ad = LoadInterstitial();
    logDebug(ad ? ad->describe() : std::string("StartApp interstitial: none (no application identifier)"));
    if (!ad) return false;
    ad->loadAd(adsdk::StartAppInterstitial::AdMode::FullScreen);
    // True means that a load was started, not that an advert appeared; a later failure is only
    // logged.
    return true;
}

}  // namespace apex::ads
