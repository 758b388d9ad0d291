#pragma once
// A small world for advert tests: a real engine, a save in memory, the ad manager on its
// own object, and helpers to configure it and let the simulated networks work.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsSequence.h"
#include "ads/adAvailable.h"
#include "platform/adsdk/AdSdkHost.h"
#include "platform/core/core.h"
#include "platform/store/SaveStore.h"

namespace apex::test {

class AdsWorld : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::clear();
        Settings::set("net.reachability", std::string("on"));
        Log::clear();
        Random::seed(7);
        store = SaveStore::openInMemory();
        SaveStore::setCurrent(store.get());
        engine = std::make_unique<Engine>();
    }
    void TearDown() override {
        engine.reset();
        SaveStore::setCurrent(nullptr);
        store.reset();
    }

    ads::AdsSequence& addManager() {
        GameObject& o = GameObject::create("AdsManager");
        ads::AdsSequence& m = o.addComponent<ads::AdsSequence>();
        engine->step(1.0 / 60);  // starts: the adapters exist from here on
        return m;
    }

    // Identifiers for every slot the game uses, as a good configuration would give them.
    static std::vector<std::string> goodIds() {
        std::vector<std::string> ids(15);
        for (std::size_t n = 0; n < 13; ++n) ids[n] = "id-" + std::to_string(n);
        return ids;
    }

    // An advert network with nothing to give, or back to full.
    static void fill(const char* network, const double rate) {
        Settings::set(std::string("ads.") + network + ".fill_rate", rate);
    }

    adsdk::AdSdkHost& host() { return adsdk::AdSdkHost::get(); }
    std::string onScreen() {
        const auto s = host().onScreen();
        return s ? s->network : "";
    }

    // Runs frames, letting the SDK thread catch up after each so its events are seen in order.
    void seconds(const double s) {
        const int frames = static_cast<int>(s * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            engine->step(1.0 / 60);
            host().background().drain();
        }
    }
    // Waits until the advert on screen has closed and its events have arrived.
    void finishAdvert() { seconds(1.2); }

    std::unique_ptr<SaveStore> store;
    std::unique_ptr<Engine> engine;
};

}  // namespace apex::test
