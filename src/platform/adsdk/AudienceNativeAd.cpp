#include "platform/adsdk/AudienceNativeAd.h"

#include "platform/adsdk/AdSdkHost.h"

namespace apex::adsdk {

std::shared_ptr<AudienceNativeAd> AudienceNativeAd::create(std::string placementId) {
    return std::shared_ptr<AudienceNativeAd>(new AudienceNativeAd(std::move(placementId)));
}

void AudienceNativeAd::loadAd() {
    if (disposed_ || loading_ || loaded_) return;
    loading_ = true;
    AdSdkHost& host = AdSdkHost::get();
    const double latency = host.latency(Network::AudienceNetwork);
    host.after(latency, [self = shared_from_this(), latency] {
        self->loading_ = false;
        AdSdkHost& h = AdSdkHost::get();
        if (self->placementId_.empty()) {
            if (self->reachable()) self->onError.raise("The placement ID is empty.");
            return;
        }
        if (!h.rollFill(Network::AudienceNetwork)) {
            if (self->reachable()) self->onError.raise("No fill");
            return;
        }
        self->loaded_ = true;
        self->advertiserName_ = "Test Advertiser";
        self->socialContext_ = "Played by 2 million people";
        self->body_ = "A sample advert from the simulated network.";
        self->sponsored_ = "Sponsored";
        self->callToAction_ = "Install Now";
        if (self->reachable()) self->onLoaded.raise();
        h.after(latency / 2, [self] {
            if (self->reachable()) self->onMediaDownloaded.raise();
        });
    });
}

void AudienceNativeAd::registerForInteraction(GameObject*, GameObject*, GameObject*) {
    if (!isValid()) return;
    interactive_ = true;
    if (impressionLogged_) return;
    impressionLogged_ = true;
    AdSdkHost::get().after(0.0, [self = shared_from_this()] {
        if (self->reachable()) self->onWillLogImpression.raise();
    });
}

void AudienceNativeAd::click() {
    if (isValid() && interactive_ && reachable()) onClicked.raise();
}

void AudienceNativeAd::dispose() {
    disposed_ = true;
    loaded_ = false;
    interactive_ = false;
    onLoaded.clear();
    onMediaDownloaded.clear();
    onError.clear();
    onWillLogImpression.clear();
    onClicked.clear();
}

}  // namespace apex::adsdk
