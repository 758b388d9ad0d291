#pragma once
// The first network's interstitial adverts: one advert object for the configured ad unit,
// loaded again each time an advert closes.

#include <memory>
#include <string>

#include "platform/adsdk/AdmobInterstitial.h"

namespace apex::ads {

class AdmobInit {
public:
    AdmobInit() = default;
    ~AdmobInit();
    AdmobInit(const AdmobInit&) = delete;
    AdmobInit& operator=(const AdmobInit&) = delete;

    std::shared_ptr<adsdk::AdmobInterstitial> interstitial;

    void initialize(const std::string& id);
    void RequestInterstitial(const std::string& adUnitId);
    // True when an advert went on screen; otherwise a load starts and the answer is false.
    bool ShowAdmob();
};

}  // namespace apex::ads
