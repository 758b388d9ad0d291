/*
 * Shows a loaded video once, then reports completion before the close, or the close alone when it
 * was cut short.
 */
#include "platform/adsdk/AudienceRewardedVideo.h"

#include "platform/adsdk/AdSdkHost.h"

namespace apex::adsdk {

std::shared_ptr<AudienceRewardedVideo> AudienceRewardedVideo::create(std::string placementId) {
    return std::shared_ptr<AudienceRewardedVideo>(new AudienceRewardedVideo(std::move(placementId)));
}

bool AudienceRewardedVideo::show() {
    if (!isValid()) return false;
    const bool shown = AdSdkHost::get().present(Network::AudienceNetwork, AdvertKind::Rewarded,
                                                [self = shared_from_this()](const bool watched) {
                                                    if (watched && self->reachable()) self->onComplete.raise();
                                                    // Tested again because an onComplete handler may
                                                    // have disposed the advert or destroyed its
                                                    // receiver.
                                                    if (self->reachable()) self->onClosed.raise();
                                                });
    // On refusal loaded_ stays set, so the same video can be shown later.
    if (!shown) return false;
    loaded_ = false;
    if (reachable()) onWillLogImpression.raise();
    return true;
}

void AudienceRewardedVideo::dispose() {
    disposeCommon();
    onClosed.clear();
    onComplete.clear();
}

}  // namespace apex::adsdk
