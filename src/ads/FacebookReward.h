#pragma once
// Audience Network rewarded videos. Like the interstitials, an advert object serves one
// video; the one on screen is kept until it ends, so its completion still pays.

#include <memory>
#include <string>

#include "platform/adsdk/AudienceRewardedVideo.h"

namespace apex::ads {

class AdsSequence;

class FacebookReward {
public:
    explicit FacebookReward(AdsSequence& manager) : manager_(manager) {}

    std::shared_ptr<adsdk::AudienceRewardedVideo> rewardedVideoAd;
    bool isLoaded = false;
    std::string Unit_id;

    void initialize(const std::string& id);
    bool ShowReward();
    void Loadreward();

private:
    AdsSequence& manager_;
};

}  // namespace apex::ads
