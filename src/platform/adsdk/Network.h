#pragma once
// The advert networks the game's stand-in SDKs simulate. Each has a settings key for
// its behaviour ("ads.<key>.fill_rate", a chance from 0 to 1 that a load gets an
// advert, and "ads.<key>.latency", the seconds a load takes) and a name shown on screen.

#include <string>

namespace apex::adsdk {

enum class Network { AdMob, AudienceNetwork, OrrinAds, AppLovin, StartApp };

inline const char* settingsKey(const Network n) {
    switch (n) {
        case Network::AdMob: return "admob";
        case Network::AudienceNetwork: return "facebook";
        case Network::OrrinAds: return "orrin";
        case Network::AppLovin: return "applovin";
        case Network::StartApp: return "startapp";
    }
    return "";
}

inline const char* displayName(const Network n) {
    switch (n) {
        case Network::AdMob: return "AdMob";
        case Network::AudienceNetwork: return "Audience Network";
        case Network::OrrinAds: return "Orrin Ads";
        case Network::AppLovin: return "AppLovin";
        case Network::StartApp: return "StartApp";
    }
    return "";
}

}  // namespace apex::adsdk
