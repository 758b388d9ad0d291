#pragma once
// The network codes of the placement lists. The member names double as the words the
// remote advert configuration uses, so they are spelled exactly as the document spells
// them.

#include <array>
#include <string_view>

namespace apex::ads {

enum class MyInterstitialAdsMediation {
    EMPTY = -1,
    FACEBOOKINTERSTITIAL = 0,
    ORRINADS = 1,
    ADMOBINTERSTITIAL = 2,
    APPLOVININTERSTITIAL = 3,
    STARTAPPINTERSTITIAL = 4,
    CHARTBOOST = 5,
};

enum class MyRewardedVideoAdsMediation {
    EMPTY = -1,
    ORRINADSREWARDEDVIDEO = 0,
    ADMOBREWARDEDVIDEO = 1,
    FACEBOOKREWARDED = 2,
};

// Banners are never shown; the list type exists for the placement record.
enum class MyBannerAdsMediation { EMPTY = -1, AdmobBanner = 0, FacebookBanner = 1, ApplovinBanner = 2 };

// A label of the placement record that nothing sets or reads: placements go by slot number.
enum class AdsPlacement {
    None = -1,
    MainMenu = 0,
    SelectionScene = 1,
    FinalScene = 2,
    OnSuccess = 3,
    OnFailure = 4,
    Gameplay = 5,
    LoadingScene1 = 6,
    onReward = 7,
};

// Names of the codes 0, 1, 2...: the words a configuration may use.
inline constexpr std::array<std::string_view, 6> kInterstitialNames = {
    "FACEBOOKINTERSTITIAL", "ORRINADS", "ADMOBINTERSTITIAL", "APPLOVININTERSTITIAL", "STARTAPPINTERSTITIAL", "CHARTBOOST"};
inline constexpr std::array<std::string_view, 3> kRewardedNames = {"ORRINADSREWARDEDVIDEO", "ADMOBREWARDEDVIDEO",
                                                                   "FACEBOOKREWARDED"};

// A word that names no network, blanks around it included, reads as code 0.
inline MyInterstitialAdsMediation interstitialCodeOf(const std::string_view word) {
    for (std::size_t i = 0; i < kInterstitialNames.size(); ++i)
        if (kInterstitialNames[i] == word) return static_cast<MyInterstitialAdsMediation>(i);
    return MyInterstitialAdsMediation::FACEBOOKINTERSTITIAL;
}

inline MyRewardedVideoAdsMediation rewardedCodeOf(const std::string_view word) {
    for (std::size_t i = 0; i < kRewardedNames.size(); ++i)
        if (kRewardedNames[i] == word) return static_cast<MyRewardedVideoAdsMediation>(i);
    return MyRewardedVideoAdsMediation::ORRINADSREWARDEDVIDEO;
}

inline std::string_view nameOf(const MyInterstitialAdsMediation code) {
    const int i = static_cast<int>(code);
    return i >= 0 && i < static_cast<int>(kInterstitialNames.size()) ? kInterstitialNames[i] : "EMPTY";
}

}  // namespace apex::ads
