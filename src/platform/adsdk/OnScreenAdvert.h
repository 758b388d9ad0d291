#pragma once
// The advert that covers the screen right now, as the renderer draws it: which network
// shows it, what kind it is and how long it still runs. Its close button skips it.

#include <string>

namespace apex::adsdk {

enum class AdvertKind { Interstitial, Rewarded };

struct OnScreenAdvert {
    std::string network;  // "AdMob", "Audience Network", "Orrin Ads", "AppLovin", "StartApp"
    AdvertKind kind = AdvertKind::Interstitial;
    float secondsLeft = 0.0f;
    float totalSeconds = 0.0f;
};

}  // namespace apex::adsdk
