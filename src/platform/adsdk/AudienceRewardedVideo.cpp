#include "platform/adsdk/AudienceRewardedVideo.h"

#include "platform/adsdk/AdSdkHost.h"

namespace apex::adsdk {

std::shared_ptr<AudienceRewardedVideo> AudienceRewardedVideo::create(std::string placementId) {
    return std::shared_ptr<AudienceRewardedVideo>(new AudienceRewardedVideo(std::move(placementId)));
}

void AudienceRewardedVideo::loadAd() {
    if (disposed_ || loading_ || loaded_) return;
    loading_ = true;
    ++loadsStarted_;
    AdSdkHost& host = AdSdkHost::get();
    host.after(host.latency(Network::AudienceNetwork), [self = shared_from_this()] {
        self->loading_ = false;
        if (self->placementId_.empty()) {
            if (self->reachable()) self->onError.raise("The placement ID is empty.");
            return;
        }
        if (!AdSdkHost::get().rollFill(Network::AudienceNetwork)) {
            if (self->reachable()) self->onError.raise("No fill");
            return;
        }
        self->loaded_ = true;
        if (self->reachable()) self->onLoaded.raise();
    });
}

bool AudienceRewardedVideo::show() {
    if (!isValid()) return false;
    const bool shown = AdSdkHost::get().present(Network::AudienceNetwork, AdvertKind::Rewarded,
                                                [self = shared_from_this()](const bool watched) {
                                                    if (watched && self->reachable()) self->onComplete.raise();
                                                    if (self->reachable()) self->onClosed.raise();
                                                });
    if (!shown) return false;
    loaded_ = false;
    if (reachable()) onWillLogImpression.raise();
    return true;
}

void AudienceRewardedVideo::dispose() {
    disposed_ = true;
    loaded_ = false;
    onLoaded.clear();
    onError.clear();
    onWillLogImpression.clear();
    onClicked.clear();
    onClosed.clear();
    onComplete.clear();
}

}  // namespace apex::adsdk
