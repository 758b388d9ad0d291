#pragma once
// Orrin Ads, for both interstitial and rewarded adverts. The
// service keeps its placements loaded by itself; this adapter only asks whether one is ready.

#include <string>

namespace apex::ads {

class AdsSequence;

class OrrinInit {
public:
    explicit OrrinInit(AdsSequence& manager) : manager_(manager) {}

    std::string Zone;  // the placement last used for a rewarded advert

    void initialize(const std::string& id);
    bool Show();
    bool ShowRewardedAd(const std::string& zone);
    void Loadreward();

private:
    AdsSequence& manager_;
};

}  // namespace apex::ads
