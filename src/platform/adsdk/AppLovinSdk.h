#pragma once
// The AppLovin SDK: given its key and initialized, it preloads an interstitial when asked
// and preloads the next one by itself after each advert closes. It reports what happens
// as messages to a scene object named by the game (nobody has to answer them).

#include <string>

namespace apex::adsdk {

class AdSdkHost;

class AppLovinSdk {
public:
    explicit AppLovinSdk(AdSdkHost& host) : host_(host) {}

    void setSdkKey(const std::string& key) { sdkKey_ = key; }
    void initializeSdk();
    void setEventReceiver(const std::string& objectName) { receiver_ = objectName; }
    void preloadInterstitial();
    bool hasPreloadedInterstitial() const { return preloaded_; }
    void showInterstitial();

    const std::string& sdkKey() const { return sdkKey_; }
    bool isInitialized() const { return initialized_; }
    const std::string& eventReceiver() const { return receiver_; }

private:
    void sendEvent(const char* event) const;

    AdSdkHost& host_;
    std::string sdkKey_;
    std::string receiver_;
    bool initialized_ = false;
    bool loading_ = false;
    bool preloaded_ = false;
};

}  // namespace apex::adsdk
