#pragma once
// The Audience Network's interstitial object, one per placement. Its events reach the
// game on the main thread through the scene object registered with it; once that object
// is gone they are dropped. A disposed object sends nothing more.

#include <memory>
#include <string>

#include "platform/adsdk/SdkEvent.h"
#include "platform/core/GameObject.h"

namespace apex::adsdk {

class AudienceInterstitial : public std::enable_shared_from_this<AudienceInterstitial> {
public:
    static std::shared_ptr<AudienceInterstitial> create(std::string placementId);

    SdkEvent<> onLoaded;
    SdkEvent<const std::string&> onError;
    SdkEvent<> onWillLogImpression;
    SdkEvent<> onClicked;
    SdkEvent<> onClosed;

    void registerGameObject(GameObject& receiver) {
        receiver_ = receiver;
        registered_ = true;
    }
    void loadAd();
    bool isValid() const { return loaded_ && !disposed_; }
    // True when the advert went on screen.
    bool show();
    void dispose();

    const std::string& placementId() const { return placementId_; }
    bool disposed() const { return disposed_; }
    int loadsStarted() const { return loadsStarted_; }

private:
    explicit AudienceInterstitial(std::string placementId) : placementId_(std::move(placementId)) {}
    bool reachable() const { return !disposed_ && (!registered_ || receiver_); }

    std::string placementId_;
    Handle<GameObject> receiver_;
    bool registered_ = false;
    bool loaded_ = false;
    bool loading_ = false;
    bool disposed_ = false;
    int loadsStarted_ = 0;
};

}  // namespace apex::adsdk
