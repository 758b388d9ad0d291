#pragma once
// What the stand-in advert SDKs share: their clock, the screen an advert covers, their
// background thread and the networks' simulated behaviour. One per engine, reached with
// AdSdkHost::get(); the SDK objects that are process-wide on a phone live here.
//
// Settings, read on the main thread:
//   ads.<network>.fill_rate   0..1, chance a load gets an advert (1)
//   ads.<network>.latency     seconds a load takes (0.5)
//   ads.show_seconds          how long a shown advert runs (1)
//   ads.next_outcome          "watch" or "skip" for the next rewarded advert, then cleared
//   ads.headless_outcome      the same for every other rewarded advert ("watch")
//   ads.seed                  seed of the networks' fill rolls (1)
// Time is the engine's unscaled frame time: an advert shown on a paused game still ends.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/adsdk/BackgroundThread.h"
#include "platform/adsdk/Network.h"
#include "platform/adsdk/OnScreenAdvert.h"
#include "platform/core/Engine.h"

namespace apex::adsdk {

class AdmobRewardedVideo;
class AppLovinSdk;
class OrrinAds;
class StartAppSdk;

class AdSdkHost final : public EngineSystem {
public:
    static AdSdkHost& get();

    AdSdkHost();
    ~AdSdkHost() override;

    // The advert on screen, if any; the renderer draws it, its close button calls closeOnScreen().
    std::optional<OnScreenAdvert> onScreen() const;
    void closeOnScreen();

    // Puts an advert on screen; false when another one is already showing. `ended` runs on
    // the main thread when it closes, with true when a rewarded advert was watched to the end.
    bool present(Network network, AdvertKind kind, std::function<void(bool watchedToEnd)> ended);

    // Runs `work` on the main thread after `seconds` of unscaled time (at least one frame).
    void after(double seconds, std::function<void()> work);
    // From any thread: runs `work` on the main thread at the end of the current or next frame.
    void post(std::function<void()> work);
    bool onMainThread() const { return std::this_thread::get_id() == mainThread_; }
    BackgroundThread& background() { return background_; }

    // Main thread only (they read settings).
    double latency(Network network) const;
    bool rollFill(Network network);

    std::shared_ptr<AdmobRewardedVideo> admobRewardedVideo();
    OrrinAds& orrin();
    AppLovinSdk& appLovin();
    StartAppSdk& startApp();

    void lateFrame() override;

private:
    struct Timer {
        double due;
        std::uint64_t order;
        std::function<void()> work;
    };
    struct Showing {
        OnScreenAdvert view;
        float skipWhenLeft = -1.0f;  // the viewer closes it once this much time is left
        std::function<void(bool)> ended;
    };
    void endShowing(bool watchedToEnd);

    std::thread::id mainThread_;
    double now_ = 0.0;
    std::uint64_t nextOrder_ = 0;
    std::uint64_t rng_;
    std::vector<Timer> timers_;
    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
    std::optional<Showing> showing_;
    std::shared_ptr<AdmobRewardedVideo> admobRewarded_;
    std::unique_ptr<OrrinAds> orrin_;
    std::unique_ptr<AppLovinSdk> appLovin_;
    std::unique_ptr<StartAppSdk> startApp_;
    BackgroundThread background_;  // last member: joined first, before the SDK objects go
};

}  // namespace apex::adsdk
