#pragma once
// Audience Network rewarded videos. An advert object serves one video; when it is replaced
// (asked too early, or after its impression) the old object is let go with its handlers,
// except the one on screen, whose completion must still pay. Only the current object's
// state says whether a video is ready, and a show answers what the object really did.

#include <memory>
#include <string>

#include "platform/adsdk/AudienceRewardedVideo.h"

namespace apex::ads {

class AdsSequence;

class FacebookReward {
public:
    explicit FacebookReward(AdsSequence& manager) : manager_(manager) {}
    ~FacebookReward();
    FacebookReward(const FacebookReward&) = delete;
    FacebookReward& operator=(const FacebookReward&) = delete;

    std::shared_ptr<adsdk::AudienceRewardedVideo> rewardedVideoAd;
    bool isLoaded = false;
    std::string Unit_id;

    void initialize(const std::string& id);
    bool ShowReward();
    void Loadreward();

private:
    // isLoaded as the current object has it.
    void readLoaded();
    // The current object is waiting for its load: a fresh one would only throw that away.
    bool loadPending() const;
    void letGo(const std::shared_ptr<adsdk::AudienceRewardedVideo>& old);

    AdsSequence& manager_;
    std::shared_ptr<adsdk::AudienceRewardedVideo> onScreen_;  // the video shown last, until it closes
};

}  // namespace apex::ads
