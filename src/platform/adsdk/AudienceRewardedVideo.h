#pragma once
// The Audience Network's rewarded video, one object per placement. Like its interstitial,
// it reports on the main thread through the registered scene object; onComplete comes
// only when the video was watched to the end.

#include <memory>
#include <string>

#include "platform/adsdk/SdkEvent.h"
#include "platform/core/GameObject.h"

namespace apex::adsdk {

class AudienceRewardedVideo : public std::enable_shared_from_this<AudienceRewardedVideo> {
public:
    static std::shared_ptr<AudienceRewardedVideo> create(std::string placementId);

    SdkEvent<> onLoaded;
    SdkEvent<const std::string&> onError;
    SdkEvent<> onWillLogImpression;
    SdkEvent<> onClicked;
    SdkEvent<> onClosed;
    SdkEvent<> onComplete;

    void registerGameObject(GameObject& receiver) {
        receiver_ = receiver;
        registered_ = true;
    }
    void loadAd();
    bool isValid() const { return loaded_ && !disposed_; }
    bool show();
    void dispose();

    const std::string& placementId() const { return placementId_; }
    int loadsStarted() const { return loadsStarted_; }

private:
    explicit AudienceRewardedVideo(std::string placementId) : placementId_(std::move(placementId)) {}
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
