/*
 * Passes advert requests to the Orrin service, showing only what it reports ready, and pays
 * through the ad manager.
 */
#include "ads/OrrinInit.h"

#include "ads/AdsSequence.h"
#include "ads/adAvailable.h"
#include "platform/adsdk/AdSdkHost.h"
#include "platform/adsdk/OrrinAds.h"

namespace apex::ads {
namespace {

adsdk::OrrinAds& service() { return adsdk::AdSdkHost::get().orrin(); }

}  // namespace

void OrrinInit::initialize(const std::string& id) { service().initialize(id); }

bool OrrinInit::Show() {
    if (!service().isReady()) return false;
    service().show();
    return true;
}

bool OrrinInit::ShowRewardedAd(const std::string& zone) {
    // Remembered even when the zone is not ready, so Loadreward then checks the placement that was
    // asked for.
    Zone = zone;
    if (!service().isReady(zone)) return false;
    service().show(zone, [this](const adsdk::ShowResult result) {
        // Other results, such as a skip, pay nothing.
        if (result == adsdk::ShowResult::Finished) manager_.onRewardedVideoAdCompleted();
    });
    return true;
}

void OrrinInit::Loadreward() {
    adAvailable::OrrinRewardLoaded = Zone.empty() ? service().isReady() : service().isReady(Zone);
}

}  // namespace apex::ads
