#pragma once
// The StartApp SDK: it needs the game's application identifier before it can make an
// interstitial object; without one it makes none.

#include <memory>
#include <string>

#include "platform/adsdk/StartAppInterstitial.h"

namespace apex::adsdk {

class StartAppSdk {
public:
    void setApplicationId(const std::string& id) { applicationId_ = id; }
    const std::string& applicationId() const { return applicationId_; }
    // Nothing when no application identifier was given.
    std::shared_ptr<StartAppInterstitial> createInterstitial();
    int interstitialsCreated() const { return created_; }

private:
    std::string applicationId_;
    int created_ = 0;
};

}  // namespace apex::adsdk
