#pragma once
// The Orrin Ads service: initialized once with the game's identifier, it
// keeps every placement loading by itself (and loads it again after each show). The
// result of a show arrives on the main thread.

#include <functional>
#include <map>
#include <string>

namespace apex::adsdk {

class AdSdkHost;

enum class ShowResult { Finished, Skipped, Failed };

class OrrinAds {
public:
    // The placement a plain show() uses; rewarded adverts use "rewardedVideo".
    static constexpr const char* kDefaultPlacement = "interstitial";
    static constexpr const char* kRewardedPlacement = "rewardedVideo";

    explicit OrrinAds(AdSdkHost& host) : host_(host) {}

    // The first call counts; later ones are ignored, as the service initializes once.
    void initialize(const std::string& gameId);
    bool isInitialized() const { return initialized_; }
    const std::string& gameId() const { return gameId_; }

    bool isReady() const { return isReady(kDefaultPlacement); }
    bool isReady(const std::string& placement) const;
    void show() { show(kDefaultPlacement, {}); }
    // A placement that is not ready answers Failed at once.
    void show(const std::string& placement, std::function<void(ShowResult)> resultCallback);

private:
    void load(const std::string& placement);

    AdSdkHost& host_;
    bool initialized_ = false;
    std::string gameId_;
    std::map<std::string, bool> ready_;
};

}  // namespace apex::adsdk
