#pragma once
// A placement slot of the ad manager: the ordered networks tried for an interstitial and
// for a rewarded advert there. A list stays absent until a configuration fills it, and a
// request at a slot without a list shows nothing.

#include <optional>
#include <vector>

#include "ads/AdsMediation.h"

namespace apex::ads {

struct InterstitialAds {
    std::optional<std::vector<MyInterstitialAdsMediation>> interstitialAndVideoDetails;
};

struct RewardedAds {
    std::optional<std::vector<MyRewardedVideoAdsMediation>> RewardedVideoDetails;
};

struct BannerAds {
    std::optional<std::vector<MyBannerAdsMediation>> bannerDetail;
};

struct AdScene {
    InterstitialAds interstialScene;
    RewardedAds rewardedScene;
    std::optional<BannerAds> bannerScene;  // never created: the game shows no banners
    AdsPlacement placeholderName = AdsPlacement::None;
};

}  // namespace apex::ads
