#pragma once
// The Audience Network's interstitial object, one per placement. Its events reach the
// game on the main thread through the scene object registered with it; once that object
// is gone they are dropped. A disposed object sends nothing more.

#include <memory>
#include <string>

#include "platform/adsdk/AudienceAdObject.h"

namespace apex::adsdk {

class AudienceInterstitial final : public AudienceAdObject, public std::enable_shared_from_this<AudienceInterstitial> {
public:
    static std::shared_ptr<AudienceInterstitial> create(std::string placementId);

    SdkEvent<> onClosed;

    // True when the advert went on screen.
    bool show();
    void dispose();

private:
    explicit AudienceInterstitial(std::string placementId) : AudienceAdObject(std::move(placementId)) {}
    std::shared_ptr<AudienceAdObject> keepAlive() override { return shared_from_this(); }
};

}  // namespace apex::adsdk
