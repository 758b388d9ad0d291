/*
 * Carries one advert from load to close: a load answers after the latency with onLoaded or
 * onFailedToLoad, and a successful show spends the advert, so the next needs a new load. Pending
 * callbacks own a reference to the object, which keeps it alive until they run.
 */
#include "platform/adsdk/StartAppInterstitial.h"

#include "platform/adsdk/AdSdkHost.h"

namespace apex::adsdk {

void StartAppInterstitial::loadAd(const AdMode mode) {
    if (loading_ || loaded_) return;
    mode_ = mode;
    loading_ = true;
    AdSdkHost& host = AdSdkHost::get();
    host.after(host.latency(Network::StartApp), [self = shared_from_this()] {
        self->loading_ = false;
        if (!AdSdkHost::get().rollFill(Network::StartApp)) return self->onFailedToLoad.raise("No ads available");
        self->loaded_ = true;
        self->onLoaded.raise();
    });
}

void StartAppInterstitial::show() {
    if (!loaded_) return;
    const bool shown = AdSdkHost::get().present(Network::StartApp, AdvertKind::Interstitial,
                                                [self = shared_from_this()](bool) { self->onClosed.raise(); });
    // Still loaded here, so the game can try again.
    if (!shown) return;
    loaded_ = false;
    onShown.raise();
}

std::string StartAppInterstitial::describe() const {
    return "StartApp interstitial #" + std::to_string(serial_);
}

}  // namespace apex::adsdk
