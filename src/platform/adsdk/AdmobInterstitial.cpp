/*
 * Carries one advert through load, show and close with two flags, while the host's timers and
 * screen slot do the waiting.
 */
#include "platform/adsdk/AdmobInterstitial.h"

#include "platform/adsdk/AdSdkHost.h"

namespace apex::adsdk {

std::shared_ptr<AdmobInterstitial> AdmobInterstitial::create(std::string adUnitId) {
    return std::shared_ptr<AdmobInterstitial>(new AdmobInterstitial(std::move(adUnitId)));
}

void AdmobInterstitial::loadAd(const AdRequest& request) {
    if (loading_ || loaded_) return;
    lastRequest_ = request;
    loading_ = true;
    ++loadsStarted_;
    AdSdkHost& host = AdSdkHost::get();
    // The callback shares ownership, so the object lives until the load is answered. loading_ is
    // cleared before any event, so a failure handler can call loadAd() again at once.
    host.after(host.latency(Network::AdMob), [self = shared_from_this()] {
        self->loading_ = false;
        if (self->adUnitId_.empty()) return self->onAdFailedToLoad.raise("The ad unit ID is empty.");
        if (!AdSdkHost::get().rollFill(Network::AdMob)) return self->onAdFailedToLoad.raise("No fill.");
        self->loaded_ = true;
        self->onAdLoaded.raise();
    });
}

void AdmobInterstitial::show() {
    if (!loaded_) return;
    const bool shown = AdSdkHost::get().present(Network::AdMob, AdvertKind::Interstitial,
                                                [self = shared_from_this()](bool) { self->onAdClosed.raise(); });
    // A refused advert stays loaded for a later try.
    if (!shown) return;
    loaded_ = false;
    onAdOpening.raise();
}

// The flags are left alone: a load under way still finishes and can set loaded_.
void AdmobInterstitial::destroy() {
    onAdLoaded.clear();
    onAdFailedToLoad.clear();
    onAdOpening.clear();
    onAdClosed.clear();
    onAdLeavingApplication.clear();
}

}  // namespace apex::adsdk
