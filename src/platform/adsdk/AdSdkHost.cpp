/*
 * Simulates the advert networks on one clock that lateFrame() moves on. Each frame it runs the
 * posted work, advances the clock and the advert on screen, then fires the timers that have come
 * due. The SDK objects use after() to delay the answer to a load, rollFill() to decide it and
 * present() to take the single screen slot. Only the posted list has a lock, so the clock, timers
 * and slot must stay on the main thread.
 */
#include "platform/adsdk/AdSdkHost.h"

#include <algorithm>
#include <string>

#include "platform/adsdk/AdmobRewardedVideo.h"
#include "platform/adsdk/AppLovinSdk.h"
#include "platform/adsdk/OrrinAds.h"
#include "platform/adsdk/StartAppSdk.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace apex::adsdk {
namespace {

std::string setting(const Network n, const char* what) { return std::string("ads.") + settingsKey(n) + "." + what; }

// SplitMix64: the state moves by a fixed step and a scrambled copy is returned, so equal seeds
// give equal rolls.
std::uint64_t splitmix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

AdSdkHost& AdSdkHost::get() { return Engine::current().system<AdSdkHost>(); }

// The constructing thread becomes the main thread for onMainThread(). The rewarded video needs
// plain new because its private constructor is open to this friend class but not to make_shared.
AdSdkHost::AdSdkHost()
    : mainThread_(std::this_thread::get_id()),
      rng_(static_cast<std::uint64_t>(Settings::getInt("ads.seed", 1))),
      admobRewarded_(new AdmobRewardedVideo(*this)),
      orrin_(std::make_unique<OrrinAds>(*this)),
      appLovin_(std::make_unique<AppLovinSdk>(*this)),
      startApp_(std::make_unique<StartAppSdk>()) {}

// Defined here because unique_ptr needs the full SDK types, which the header only declares.
AdSdkHost::~AdSdkHost() = default;

std::optional<OnScreenAdvert> AdSdkHost::onScreen() const {
    if (!showing_) return std::nullopt;
    return showing_->view;
}

void AdSdkHost::closeOnScreen() {
    if (showing_) endShowing(false);
}

bool AdSdkHost::present(const Network network, const AdvertKind kind, std::function<void(bool)> ended) {
    if (showing_) {
        logDebug(std::string(displayName(network)) + ": another advert is on screen; this one was not shown.");
        return false;
    }
    Showing s;
    s.view.network = displayName(network);
    s.view.kind = kind;
    s.view.totalSeconds = static_cast<float>(std::max(0.0, Settings::getFloat("ads.show_seconds", 1.0)));
    s.view.secondsLeft = s.view.totalSeconds;
    s.ended = std::move(ended);
    if (kind == AdvertKind::Rewarded) {
        // The one-time outcome is cleared as soon as it is read. Interstitials do not get here, so
        // it waits for a rewarded advert.
        std::string outcome = Settings::getString("ads.next_outcome");
        if (!outcome.empty()) Settings::set("ads.next_outcome", std::string());
        else outcome = Settings::getString("ads.headless_outcome", "watch");
        // A 1 second advert set to skip closes with 0.5 seconds left.
        if (outcome == "skip") s.skipWhenLeft = s.view.totalSeconds / 2;
        else if (outcome != "watch")
            logDebug("Advert outcome '" + outcome + "' is neither watch nor skip; the advert is watched.");
    }
    logDebug("Advert on screen: " + s.view.network + (kind == AdvertKind::Rewarded ? " (rewarded)" : " (interstitial)"));
    showing_ = std::move(s);
    return true;
}

void AdSdkHost::endShowing(const bool watchedToEnd) {
    // The slot is emptied before the callback runs, so the callback can present another advert;
    // the local copy keeps the callback alive meanwhile.
    Showing s = std::move(*showing_);
    showing_.reset();
    logDebug("Advert closed: " + s.view.network +
             (s.view.kind != AdvertKind::Rewarded ? "" : watchedToEnd ? " (watched to the end)" : " (closed early)"));
    if (s.ended) s.ended(watchedToEnd);
}

void AdSdkHost::after(const double seconds, std::function<void()> work) {
    timers_.push_back({now_ + std::max(seconds, 1e-9), nextOrder_++, std::move(work)});
}

void AdSdkHost::post(std::function<void()> work) {
    const std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(work));
}

double AdSdkHost::latency(const Network network) const {
    return std::max(0.0, Settings::getFloat(setting(network, "latency"), 0.5));
}

bool AdSdkHost::rollFill(const Network network) {
    const double rate = Settings::getFloat(setting(network, "fill_rate"), 1.0);
    if (rate >= 1.0) return true;
    if (rate <= 0.0) return false;
    // The top 53 bits scaled by 2^-53 give a number from 0 up to but not including 1: at rate 0.25
    // a draw of 0.2 fills and 0.25 does not.
    return static_cast<double>(splitmix(rng_) >> 11) * 0x1.0p-53 < rate;
}

std::shared_ptr<AdmobRewardedVideo> AdSdkHost::admobRewardedVideo() { return admobRewarded_; }
OrrinAds& AdSdkHost::orrin() { return *orrin_; }
AppLovinSdk& AdSdkHost::appLovin() { return *appLovin_; }
StartAppSdk& AdSdkHost::startApp() { return *startApp_; }

void AdSdkHost::lateFrame() {
    std::vector<std::function<void()>> posted;
    {
        // Swapping under the lock and running outside it lets posted work call post() again
        // without a deadlock; what it adds waits for the next frame.
        const std::lock_guard lock(postedMutex_);
        posted.swap(posted_);
    }
    for (auto& work : posted) work();

    const float dt = Engine::current().clock().unscaledDeltaTime;
    now_ += dt;
    if (showing_) {
        showing_->view.secondsLeft = std::max(0.0f, showing_->view.secondsLeft - dt);
        // Tested first, so a zero-length advert set to skip counts as closed early.
        if (showing_->skipWhenLeft >= 0 && showing_->view.secondsLeft <= showing_->skipWhenLeft) endShowing(false);
        else if (showing_->view.secondsLeft <= 0) endShowing(true);
    }

    // Work scheduled while this runs waits for a later frame. One pass splits the timers, so
    // thousands falling due at once cost no more than going through them.
    const std::uint64_t cutoff = nextOrder_;
    std::vector<Timer> due, waiting;
    waiting.reserve(timers_.size());
    for (Timer& t : timers_) (t.due <= now_ && t.order < cutoff ? due : waiting).push_back(std::move(t));
    // Swapped in before any work runs, so work that calls after() adds to the live list and leaves
    // `due` alone.
    timers_.swap(waiting);
    std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& t : due) t.work();
}

}  // namespace apex::adsdk
