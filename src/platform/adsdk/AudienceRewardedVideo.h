#pragma once
// The Audience Network's rewarded video, one object per placement. Like its interstitial,
// it reports on the main thread through the registered scene object; onComplete comes
// only when the video was watched to the end.

#include <memory>
#include <string>

#include "platform/adsdk/AudienceAdObject.h"

namespace apex::adsdk {

class AudienceRewardedVideo final : public AudienceAdObject,
                                    public std::enable_shared_from_this<AudienceRewardedVideo> {
public:
    static std::shared_ptr<AudienceRewardedVideo> create(std::string placementId);

    SdkEvent<> onClosed;
    SdkEvent<> onComplete;

    bool show();
    void dispose();

private:
    explicit AudienceRewardedVideo(std::string placementId) : AudienceAdObject(std::move(placementId)) {}
    std::shared_ptr<AudienceAdObject> keepAlive() override { return shared_from_this(); }
};

}  // namespace apex::adsdk
