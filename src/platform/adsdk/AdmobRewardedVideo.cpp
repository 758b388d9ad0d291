/*
 * Changes its load state on the main thread first, then queues the matching event on the host's
 * background thread.
 */
#include "platform/adsdk/AdmobRewardedVideo.h"

#include "platform/adsdk/AdSdkHost.h"

namespace apex::adsdk {

std::shared_ptr<AdmobRewardedVideo> AdmobRewardedVideo::instance() { return AdSdkHost::get().admobRewardedVideo(); }

void AdmobRewardedVideo::loadAd(const AdRequest& request, const std::string& adUnitId) {
    if (host_.onMainThread()) return startLoad(request, adUnitId);
    // The arguments are captured by value because the caller's references may be gone when the
    // main thread gets to them.
    host_.post([self = shared_from_this(), request, adUnitId] { self->startLoad(request, adUnitId); });
}

void AdmobRewardedVideo::startLoad(const AdRequest& request, const std::string& adUnitId) {
    if (loading_ || loaded_) return;
    adUnitId_ = adUnitId;
    lastRequest_ = request;
    loading_ = true;
    ++loadsStarted_;
    host_.after(host_.latency(Network::AdMob), [self = shared_from_this()] {
        self->loading_ = false;
        AdSdkHost& host = self->host_;
        if (self->adUnitId_.empty()) {
            // deliver() takes only events without arguments, so both failures post their message
            // themselves.
            host.background().post([self] { self->onAdFailedToLoad.raise("The ad unit ID is empty."); });
        } else if (!host.rollFill(Network::AdMob)) {
            host.background().post([self] { self->onAdFailedToLoad.raise("No fill."); });
        } else {
            self->loaded_ = true;
            self->deliver(self->onAdLoaded);
        }
    });
}

void AdmobRewardedVideo::show() {
    if (!loaded_) return;
    const bool shown = host_.present(Network::AdMob, AdvertKind::Rewarded, [self = shared_from_this()](bool watched) {
        // The reward is queued ahead of the close; an advert closed early gives only the close.
        if (watched) self->deliver(self->onAdRewarded);
        self->deliver(self->onAdClosed);
    });
    if (!shown) return;
    loaded_ = false;
    deliver(onAdOpening);
    deliver(onAdStarted);
}

void AdmobRewardedVideo::deliver(const SdkEvent<>& event) {
    // The event is captured by reference, which holds only because it is a member of the object
    // that `self` keeps alive.
    host_.background().post([self = shared_from_this(), &event] { event.raise(); });
}

}  // namespace apex::adsdk
