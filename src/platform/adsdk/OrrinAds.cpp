/*
 * Keeps one advert in hand for each placement and hands out the outcome of a show. Initialization
 * starts a load for both placements; a load clears the ready flag, waits out the latency and
 * starts over whenever the fill roll fails. A show needs the flag set, and its closing callback
 * reports first and then loads the next advert.
 */
#include "platform/adsdk/OrrinAds.h"

#include "platform/adsdk/AdSdkHost.h"
#include "platform/core/Log.h"

namespace apex::adsdk {

void OrrinAds::initialize(const std::string& gameId) {
    if (initialized_) return;
    initialized_ = true;
    gameId_ = gameId;
    if (gameId_.empty()) {
        logDebug("Orrin Ads: initialized without a game identifier; no advert will load.");
        return;
    }
    load(kDefaultPlacement);
    load(kRewardedPlacement);
}

bool OrrinAds::isReady(const std::string& placement) const {
    const auto it = ready_.find(placement);
    return it != ready_.end() && it->second;
}

void OrrinAds::load(const std::string& placement) {
    ready_[placement] = false;
    host_.after(host_.latency(Network::OrrinAds), [this, placement] {
        if (host_.rollFill(Network::OrrinAds)) ready_[placement] = true;
        else load(placement);  // the service keeps trying by itself
    });
}

void OrrinAds::show(const std::string& placement, std::function<void(ShowResult)> resultCallback) {
    const auto report = [cb = std::move(resultCallback)](const ShowResult r) {
        if (cb) cb(r);
    };
    if (!isReady(placement)) return report(ShowResult::Failed);
    const AdvertKind kind = placement == kRewardedPlacement ? AdvertKind::Rewarded : AdvertKind::Interstitial;
    const bool shown = host_.present(Network::OrrinAds, kind, [this, placement, report](const bool watched) {
        report(watched ? ShowResult::Finished : ShowResult::Skipped);
        load(placement);
    });
    // A refused presentation leaves the flag set, so the same advert can still be shown later.
    if (!shown) return report(ShowResult::Failed);
    ready_[placement] = false;
}

}  // namespace apex::adsdk
