#pragma once
// The first network's interstitial advert object: one per ad unit, loaded with a request,
// shown once per load. Its events arrive on the main thread.

#include <memory>
#include <string>

#include "platform/adsdk/AdRequest.h"
#include "platform/adsdk/SdkEvent.h"

namespace apex::adsdk {

class AdmobInterstitial : public std::enable_shared_from_this<AdmobInterstitial> {
public:
    static std::shared_ptr<AdmobInterstitial> create(std::string adUnitId);

    SdkEvent<> onAdLoaded;
    SdkEvent<const std::string&> onAdFailedToLoad;  // the SDK's message
    SdkEvent<> onAdOpening;
    SdkEvent<> onAdClosed;
    SdkEvent<> onAdLeavingApplication;

    // A load already under way or an advert already loaded makes this do nothing.
    void loadAd(const AdRequest& request);
    bool isLoaded() const { return loaded_; }
    bool isLoading() const { return loading_; }
    // Shows the loaded advert; nothing without one.
    void show();
    // Detaches every handler: nothing reaches the game from this object any more.
    void destroy();

    const std::string& adUnitId() const { return adUnitId_; }
    const AdRequest& lastRequest() const { return lastRequest_; }
    int loadsStarted() const { return loadsStarted_; }

private:
    explicit AdmobInterstitial(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}

    std::string adUnitId_;
    AdRequest lastRequest_;
    bool loaded_ = false;
    bool loading_ = false;
    int loadsStarted_ = 0;
};

}  // namespace apex::adsdk
