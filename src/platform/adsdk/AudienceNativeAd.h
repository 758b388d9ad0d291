#pragma once
// The Audience Network's native advert: texts and images the game lays out in its own
// panel. It loads, then downloads its media; once the panel's areas are registered for
// interaction it logs an impression, and a press on them counts as a click. Events come
// on the main thread through the registered scene object.

#include <memory>
#include <string>

#include "platform/adsdk/SdkEvent.h"
#include "platform/core/GameObject.h"

namespace apex::adsdk {

class AudienceNativeAd : public std::enable_shared_from_this<AudienceNativeAd> {
public:
    static std::shared_ptr<AudienceNativeAd> create(std::string placementId);

    SdkEvent<> onLoaded;
    SdkEvent<> onMediaDownloaded;
    SdkEvent<const std::string&> onError;
    SdkEvent<> onWillLogImpression;
    SdkEvent<> onClicked;

    void registerGameObject(GameObject& receiver) {
        receiver_ = receiver;
        registered_ = true;
    }
    void loadAd();
    bool isValid() const { return loaded_ && !disposed_; }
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
    const std::string& placementId() const { return placementId_; }
    bool disposed() const { return disposed_; }
    bool registeredForInteraction() const { return interactive_; }

private:
    explicit AudienceNativeAd(std::string placementId) : placementId_(std::move(placementId)) {}
    bool reachable() const { return !disposed_ && (!registered_ || receiver_); }

    std::string placementId_;
    Handle<GameObject> receiver_;
    bool registered_ = false;
    bool loaded_ = false;
    bool loading_ = false;
    bool disposed_ = false;
    bool interactive_ = false;
    bool impressionLogged_ = false;
    std::string advertiserName_, socialContext_, body_, sponsored_, callToAction_;
};

}  // namespace apex::adsdk
