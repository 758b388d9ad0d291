#pragma once
// Audience Network interstitials. Each advert object serves one advert: when its
// impression is logged a fresh object is made and starts loading for the next request.

#include <memory>
#include <string>

#include "platform/adsdk/AudienceInterstitial.h"

namespace apex::ads {

class AdsSequence;

class FacebookInit {
public:
    explicit FacebookInit(AdsSequence& manager) : manager_(manager) {}
    ~FacebookInit();
    FacebookInit(const FacebookInit&) = delete;
    FacebookInit& operator=(const FacebookInit&) = delete;

    std::shared_ptr<adsdk::AudienceInterstitial> interstitialAd;
    bool isLoaded = false;
    std::string Unit_id;

    void initialize(const std::string& id);
    bool ShowInterstitial();

private:
    AdsSequence& manager_;
};

}  // namespace apex::ads
