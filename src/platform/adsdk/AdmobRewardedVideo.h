#pragma once
// The first network's rewarded video: a single object for the whole game, loaded for an
// ad unit and shown once per load. Unlike the network's interstitials, its events arrive
// on the SDK's own thread, never on the main thread: handlers must hand their work over.
// Its calls may be made from any thread; they take effect on the main thread.

#include <memory>
#include <string>

#include "platform/adsdk/AdRequest.h"
#include "platform/adsdk/SdkEvent.h"

namespace apex::adsdk {

class AdSdkHost;

class AdmobRewardedVideo : public std::enable_shared_from_this<AdmobRewardedVideo> {
public:
    // The game's one rewarded-video object.
    static std::shared_ptr<AdmobRewardedVideo> instance();

    SdkEvent<> onAdLoaded;
    SdkEvent<const std::string&> onAdFailedToLoad;
    SdkEvent<> onAdOpening;
    SdkEvent<> onAdStarted;
    SdkEvent<> onAdRewarded;  // watched to the end
    SdkEvent<> onAdClosed;
    SdkEvent<> onAdLeavingApplication;

    void loadAd(const AdRequest& request, const std::string& adUnitId);
    // Main thread.
    bool isLoaded() const { return loaded_; }
    void show();

    const std::string& adUnitId() const { return adUnitId_; }
    const AdRequest& lastRequest() const { return lastRequest_; }
    int loadsStarted() const { return loadsStarted_; }

private:
    friend class AdSdkHost;
    explicit AdmobRewardedVideo(AdSdkHost& host) : host_(host) {}
    void startLoad(const AdRequest& request, const std::string& adUnitId);
    void deliver(const SdkEvent<>& event);

    AdSdkHost& host_;
    std::string adUnitId_;
    AdRequest lastRequest_;
    bool loaded_ = false;
    bool loading_ = false;
    int loadsStarted_ = 0;
};

}  // namespace apex::adsdk
