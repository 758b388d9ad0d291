#pragma once
// The first network's rewarded videos, through the SDK's one shared video object. Its
// events come from the SDK's own thread: the completion is handed to the ad manager, which
// raises it on the main thread.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/adsdk/AdmobRewardedVideo.h"

namespace apex::ads {

class AdsSequence;

class AdmobrewardedInit {
public:
    explicit AdmobrewardedInit(AdsSequence& manager) : manager_(manager) {}
    ~AdmobrewardedInit();
    AdmobrewardedInit(const AdmobrewardedInit&) = delete;
    AdmobrewardedInit& operator=(const AdmobrewardedInit&) = delete;

    std::shared_ptr<adsdk::AdmobRewardedVideo> rewarded;

    void initialize(const std::string& id);
    void Requestrewarded(const std::string& adUnitId);
    bool ShowAdmob();
    void Loadreward();
    std::string adID() const;

private:
    void attachHandlers();

    AdsSequence& manager_;
    mutable std::mutex adIdMutex_;  // read on the SDK's thread when an advert opens
    std::string adID_;
    std::vector<std::function<void()>> detach_;
};

}  // namespace apex::ads
