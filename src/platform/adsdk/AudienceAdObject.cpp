/*
 * Runs the shared load: wait out the latency, roll for a fill, let the kind prepare its data, then
 * raise the event if the game can still be reached.
 */
#include "platform/adsdk/AudienceAdObject.h"

#include "platform/adsdk/AdSdkHost.h"

namespace apex::adsdk {

void AudienceAdObject::loadAd() {
    if (disposed_ || loading_ || loaded_) return;
    loading_ = true;
    ++loadsStarted_;
    AdSdkHost& host = AdSdkHost::get();
    const double latency = host.latency(Network::AudienceNetwork);
    host.after(latency, [self = keepAlive(), latency] {
        self->loading_ = false;
        if (self->placementId_.empty()) {
            if (self->reachable()) self->onError.raise("The placement ID is empty.");
            return;
        }
        if (!AdSdkHost::get().rollFill(Network::AudienceNetwork)) {
            if (self->reachable()) self->onError.raise("No fill");
            return;
        }
        // Disposal does not cancel the wait, so this can be set on a disposed advert; isValid()
        // has to test disposed_ too.
        self->loaded_ = true;
        self->filled(latency);
        if (self->reachable()) self->onLoaded.raise();
    });
}

// Disposal is final: loadAd() refuses a disposed object.
void AudienceAdObject::disposeCommon() {
    disposed_ = true;
    loaded_ = false;
    onLoaded.clear();
    onError.clear();
    onWillLogImpression.clear();
    onClicked.clear();
}

}  // namespace apex::adsdk
