/*
 * Supplies sample texts when a load fills, then drives the media, impression and click events from
 * the advert's state.
 */
#include "platform/adsdk/AudienceNativeAd.h"

#include "platform/adsdk/AdSdkHost.h"

namespace apex::adsdk {

std::shared_ptr<AudienceNativeAd> AudienceNativeAd::create(std::string placementId) {
    return std::shared_ptr<AudienceNativeAd>(new AudienceNativeAd(std::move(placementId)));
}

void AudienceNativeAd::filled(const double latency) {
    advertiserName_ = "Test Advertiser";
    socialContext_ = "Played by 2 million people";
    body_ = "A sample advert from the simulated network.";
    sponsored_ = "Sponsored";
    callToAction_ = "Install Now";
    // With a latency of 0.5 the media follows about 0.25 seconds after the fill. Being a timer, it
    // comes after onLoaded even at zero latency.
    AdSdkHost::get().after(latency / 2, [self = shared_from_this()] {
        if (self->reachable()) self->onMediaDownloaded.raise();
    });
}

void AudienceNativeAd::registerForInteraction(GameObject*, GameObject*, GameObject*) {
    if (!isValid()) return;
    interactive_ = true;
    // Registering again logs no second impression.
    if (impressionLogged_) return;
    impressionLogged_ = true;
    AdSdkHost::get().after(0.0, [self = shared_from_this()] {
        if (self->reachable()) self->onWillLogImpression.raise();
    });
}

void AudienceNativeAd::click() {
    // isValid() already rules out a disposed advert; reachable() adds the check for a lost
    // receiver.
    if (isValid() && interactive_ && reachable()) onClicked.raise();
}

void AudienceNativeAd::dispose() {
    disposeCommon();
    interactive_ = false;
    onMediaDownloaded.clear();
}

}  // namespace apex::adsdk
