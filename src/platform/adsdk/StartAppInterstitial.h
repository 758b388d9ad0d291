#pragma once
// A StartApp interstitial object. Loading it takes time and may fail; it does not show by
// itself, the game shows it when told it has loaded. Events come on the main thread.

#include <memory>
#include <string>

#include "platform/adsdk/SdkEvent.h"

namespace apex::adsdk {

class StartAppInterstitial : public std::enable_shared_from_this<StartAppInterstitial> {
public:
    enum class AdMode { Automatic, FullScreen, OfferWall };

    SdkEvent<> onLoaded;
    SdkEvent<const std::string&> onFailedToLoad;
    SdkEvent<> onShown;
    SdkEvent<> onClosed;
    SdkEvent<> onClicked;

    void loadAd(AdMode mode = AdMode::Automatic);
    bool isReady() const { return loaded_; }
    AdMode mode() const { return mode_; }
    void show();
    // "StartApp interstitial #3", for the log.
    std::string describe() const;

private:
    friend class StartAppSdk;
    StartAppInterstitial(std::string applicationId, int serial) : applicationId_(std::move(applicationId)), serial_(serial) {}

    std::string applicationId_;
    int serial_;
    AdMode mode_ = AdMode::Automatic;
    bool loaded_ = false;
    bool loading_ = false;
};

}  // namespace apex::adsdk
