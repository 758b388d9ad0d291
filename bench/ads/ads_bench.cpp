// What the advert machinery costs in a frame: many stand-in SDK timers falling due at once,
// and one interstitial request on a configuration whose list is absurdly long (60,000
// entries, of which the reader keeps the first few). Ends with METRIC lines.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../common/Median.h"
#include "ads/AdsSequence.h"
#include "platform/adsdk/AdSdkHost.h"
#include "platform/core/core.h"
#include "platform/store/store.h"

using namespace apex;

namespace {

using apex::bench::medianNs;

constexpr int kTimers = 60000;

struct World {
    World() {
        Settings::clear();
        Log::clear();
        store = SaveStore::openInMemory();
        SaveStore::setCurrent(store.get());
        engine = std::make_unique<Engine>();
    }
    ~World() {
        engine.reset();
        SaveStore::setCurrent(nullptr);
    }
    std::unique_ptr<SaveStore> store;
    std::unique_ptr<Engine> engine;
};

// The frame in which kTimers timers of the SDKs fall due together.
double dueTimersFrameNs() {
    World w;
    adsdk::AdSdkHost& host = adsdk::AdSdkHost::get();
    int ran = 0;
    return medianNs(
        [&] {
            for (int i = 0; i < kTimers; ++i) host.after(0.0, [&ran] { ++ran; });
            w.engine->step(1.0 / 60);
        },
        7);
}

// One interstitial request on a list of 60,000 Audience Network entries with nothing to show,
// and the frame in which the loads it started answer.
double longListRequestNs() {
    World w;
    Settings::set("ads.facebook.fill_rate", 0.0);
    Settings::set("ads.facebook.latency", 0.0);
    ads::AdsSequence& ads = GameObject::create("AdsManager").addComponent<ads::AdsSequence>();
    w.engine->step(1.0 / 60);
    ads.InspectorInterstitialAdsInit(std::vector<std::string>(kTimers, "FACEBOOKINTERSTITIAL"), 0);
    std::vector<std::string> ids(15);
    for (std::size_t n = 0; n < 13; ++n) ids[n] = "id-" + std::to_string(n);
    ads.AdsIdsInit(ids);
    w.engine->step(1.0 / 60);
    return medianNs(
        [&] {
            ads.ShowInterstitialAds(0);
            w.engine->step(1.0 / 60);
        },
        7);
}

void BM_DueTimersFrame(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(dueTimersFrameNs());
}
BENCHMARK(BM_DueTimersFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

void printMetrics() {
    std::printf("METRIC ads_due_timers_60000_frame_ms %.2f ms\n", dueTimersFrameNs() / 1e6);
    std::printf("METRIC ads_long_list_interstitial_request_ms %.3f ms\n", longListRequestNs() / 1e6);
}

}  // namespace

int main(int argc, char** argv) { return apex::bench::runThenPrint(argc, argv, printMetrics); }
