#pragma once
// The Audience Network's native advert: texts and images the game lays out in its own
// panel. It loads, then downloads its media; once the panel's areas are registered for
// interaction it logs an impression, and a press on them counts as a click. Events come
// on the main thread through the registered scene object.

#include <memory>
#include <string>

#include "platform/adsdk/AudienceAdObject.h"

namespace apex::adsdk {

class AudienceNativeAd final : public AudienceAdObject, public std::enable_shared_from_this<AudienceNativeAd> {
public:
    static std::shared_ptr<AudienceNativeAd> create(std::string placementId);

    SdkEvent<> onMediaDownloaded;

    void registerForInteraction(GameObject* mediaView, GameObject* callToAction, GameObject* icon);
    // A press on one of the registered areas.
    void click();
    void dispose();

    // Filled when the advert has loaded.
    const std::string& advertiserName() const { return advertiserName_; }
    const std::string& socialContext() const { return socialContext_; }
    const std::string& body() const { return body_; }
    const std::string& sponsoredTranslation() const { return sponsored_; }
    const std::string& callToAction() const { return callToAction_; }
    bool registeredForInteraction() const { return interactive_; }

private:
    explicit AudienceNativeAd(std::string placementId) : AudienceAdObject(std::move(placementId)) {}
    std::shared_ptr<AudienceAdObject> keepAlive() override { return shared_from_this(); }
    void filled(double latency) override;

    bool interactive_ = false;
    bool impressionLogged_ = false;
    std::string advertiserName_, socialContext_, body_, sponsored_, callToAction_;
};

}  // namespace apex::adsdk
