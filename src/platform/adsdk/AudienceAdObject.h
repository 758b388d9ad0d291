#pragma once
// What the Audience Network's advert objects share: one object per placement that loads
// after the network's latency, fills or not, and reports through events that reach the
// game on the main thread through the scene object registered with it. Once that object is
// gone the events are dropped; a disposed advert sends nothing more.

#include <memory>
#include <string>

#include "platform/adsdk/SdkEvent.h"
#include "platform/core/GameObject.h"

namespace apex::adsdk {

class AudienceAdObject {
public:
    virtual ~AudienceAdObject() = default;

    SdkEvent<> onLoaded;
    SdkEvent<const std::string&> onError;
    SdkEvent<> onWillLogImpression;
    SdkEvent<> onClicked;

    void registerGameObject(GameObject& receiver) {
        receiver_ = receiver;
        registered_ = true;
    }
    void loadAd();
    bool isValid() const { return loaded_ && !disposed_; }
    // A load asked for and not answered yet.
    bool isLoading() const { return loading_ && !disposed_; }

    const std::string& placementId() const { return placementId_; }
    bool disposed() const { return disposed_; }
    int loadsStarted() const { return loadsStarted_; }

protected:
    explicit AudienceAdObject(std::string placementId) : placementId_(std::move(placementId)) {}
    bool reachable() const { return !disposed_ && (!registered_ || receiver_); }
    // The shared part of dispose(): no more events, nothing loaded.
    void disposeCommon();
    // A load filled: the kind's own data, just before onLoaded goes out.
    virtual void filled(double /*latency*/) {}
    // The owning pointer the load keeps while it waits.
    virtual std::shared_ptr<AudienceAdObject> keepAlive() = 0;

    bool loaded_ = false;

private:
    std::string placementId_;
    Handle<GameObject> receiver_;
    bool registered_ = false;
    bool loading_ = false;
    bool disposed_ = false;
    int loadsStarted_ = 0;
};

}  // namespace apex::adsdk
