#pragma once
// The ad manager on its own object with the rewarded networks configured, and a clock that
// lets the simulated networks load and show, for screens that pay for adverts.

#include <string>
#include <vector>

#include "ads/AdsSequence.h"
#include "platform/adsdk/AdSdkHost.h"
#include "platform/core/core.h"

namespace apex::test {

inline ads::AdsSequence& addAdManager(Engine& engine) {
    Settings::set("net.reachability", std::string("on"));
    ads::AdsSequence& adverts = GameObject::create("AdsManager").addComponent<ads::AdsSequence>();
    engine.step(1.0 / 60);
    adverts.InspectorRewardAdsInit({"ADMOBREWARDEDVIDEO"}, 3);
    std::vector<std::string> ids(15);
    for (std::size_t n = 0; n < 13; ++n) ids[n] = "id-" + std::to_string(n);
    adverts.AdsIdsInit(ids);
    return adverts;
}

// Frames of game time, with the networks' own thread caught up after each.
inline void advertSeconds(Engine& engine, const double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) {
        engine.step(1.0 / 60);
        adsdk::AdSdkHost::get().background().drain();
    }
}

inline bool advertOnScreen() { return adsdk::AdSdkHost::get().onScreen().has_value(); }

}  // namespace apex::test
