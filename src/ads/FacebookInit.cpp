/*
 * Holds one interstitial object at a time, and initialize replaces it whenever a new advert is
 * needed. The onLoaded handler sets isLoaded, which ShowInterstitial reads to choose between
 * showing and starting over.
 */
#include "ads/FacebookInit.h"

#include "ads/AdsSequence.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace apex::ads {

FacebookInit::~FacebookInit() {
    if (interstitialAd) interstitialAd->dispose();
}

void FacebookInit::initialize(const std::string& id) {
    Unit_id = id;
    if (interstitialAd) interstitialAd->dispose();
    interstitialAd = adsdk::AudienceInterstitial::create(id);
    // The new object has no advert yet: until it reports one, a show must not claim success.
    isLoaded = false;
    interstitialAd->registerGameObject(manager_.gameObject());
    interstitialAd->onLoaded.add([this] { isLoaded = true; });
    // A failed load leaves isLoaded false, so the next ShowInterstitial call makes a new object
    // and tries again.
    interstitialAd->onError.add([](const std::string& error) { logDebug(error); });
    interstitialAd->onWillLogImpression.add([this] {
        initialize(Unit_id);
        logDebug("show");
    });
    interstitialAd->loadAd();
}

bool FacebookInit::ShowInterstitial() {
    if (isLoaded) {
        logDebug("2");
        interstitialAd->show();
        return true;
    }
    initialize(Unit_id);
    return false;
}

}  // namespace apex::ads
