#pragma once
// StartApp interstitials: an advert object is made for each request, and it shows itself
// as soon as it has loaded. Asking for one therefore always counts as shown, even when the
// load later fails.

#include <memory>

#include "platform/adsdk/StartAppInterstitial.h"

namespace apex::ads {

class StartAppint {
public:
    std::shared_ptr<adsdk::StartAppInterstitial> LoadInterstitial();
    bool AddShowFullscreenButton();
};

}  // namespace apex::ads
