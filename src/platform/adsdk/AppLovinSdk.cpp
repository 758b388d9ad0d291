/*
 * Keeps at most one interstitial ready; the calls must come in the order key, initializeSdk(),
 * preloadInterstitial(), since a preload before initialization is ignored.
 */
#include "platform/adsdk/AppLovinSdk.h"

#include "platform/adsdk/AdSdkHost.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace apex::adsdk {

void AppLovinSdk::initializeSdk() {
    initialized_ = !sdkKey_.empty();
    if (!initialized_) logDebug("AppLovin: no SDK key was given; no advert will load.");
}

void AppLovinSdk::preloadInterstitial() {
    if (!initialized_ || loading_ || preloaded_) return;
    loading_ = true;
    // A bare `this` is enough, as the host owns both this object and the timers. A failed load is
    // not retried here.
    host_.after(host_.latency(Network::AppLovin), [this] {
        loading_ = false;
        preloaded_ = host_.rollFill(Network::AppLovin);
        sendEvent(preloaded_ ? "interstitialLoaded" : "interstitialLoadFailed");
    });
}

void AppLovinSdk::showInterstitial() {
    if (!preloaded_) return;
    const bool shown = host_.present(Network::AppLovin, AdvertKind::Interstitial, [this](bool) {
        sendEvent("interstitialHidden");
        preloadInterstitial();
    });
    if (!shown) return;
    preloaded_ = false;
    sendEvent("interstitialShown");
}

void AppLovinSdk::sendEvent(const char* event) const {
    if (receiver_.empty() || !Engine::exists()) return;
    // Looked up by name at each event, so the receiver may appear later; without one the message
    // is lost.
    if (GameObject* o = Engine::current().find(receiver_)) o->send(Name(event));
}

}  // namespace apex::adsdk
