/*
 * Shows a loaded advert once and reports its close only if the game can still be reached at that
 * moment.
 */
#include "platform/adsdk/AudienceInterstitial.h"

#include "platform/adsdk/AdSdkHost.h"

namespace apex::adsdk {

std::shared_ptr<AudienceInterstitial> AudienceInterstitial::create(std::string placementId) {
    return std::shared_ptr<AudienceInterstitial>(new AudienceInterstitial(std::move(placementId)));
}

bool AudienceInterstitial::show() {
    if (!isValid()) return false;
    // The callback holds the object until the advert closes; a dispose() meanwhile leaves it on
    // screen but drops onClosed.
    const bool shown = AdSdkHost::get().present(Network::AudienceNetwork, AdvertKind::Interstitial,
                                                [self = shared_from_this()](bool) {
                                                    if (self->reachable()) self->onClosed.raise();
                                                });
    if (!shown) return false;
    // Cleared only after success, so a refused advert can be tried again.
    loaded_ = false;
    if (reachable()) onWillLogImpression.raise();
    return true;
}

void AudienceInterstitial::dispose() {
    disposeCommon();
    onClosed.clear();
}

}  // namespace apex::adsdk
