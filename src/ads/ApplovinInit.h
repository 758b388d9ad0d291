#pragma once
// AppLovin interstitials: the SDK preloads one advert at a time by itself.

#include <string>

namespace apex::ads {

class AdsSequence;

class ApplovinInit {
public:
    explicit ApplovinInit(AdsSequence& manager) : manager_(manager) {}

    void initialize(const std::string& id);
    bool ShowInterstitial();

private:
    AdsSequence& manager_;
};

}  // namespace apex::ads
