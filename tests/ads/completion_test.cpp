/*
 * Checks who is paid when a rewarded advert ends: the listening screens, once per advert, on the
 * main thread and in the order they subscribed, and nobody when the advert is skipped or closed
 * early. PayScreen subscribes to the completion event while enabled and tallies what it hears. The
 * Completion fixture configures slot 3, and its watch() plays one advert through and lets the
 * networks reload. The names of the screens that were paid collect in the fixture's order list,
 * which the screens share by pointer.
 */
#include <gtest/gtest.h>

#include <thread>

#include "AdsWorld.h"

using namespace apex;
using namespace apex::ads;
using apex::test::AdsWorld;

namespace {

// A screen that pays for adverts: it listens while enabled, like the shop or the quest screen.
struct PayScreen : Component {
    // May stay null, in which case the screen only counts.
    std::vector<std::string>* heardBy = nullptr;
    // Taken when the component is constructed, which the tests do on their own thread, the one
    // that steps the engine.
    std::thread::id mainThread = std::this_thread::get_id();
    int heard = 0;
    bool offMainThread = false;
    void onEnable() override {
        AdsSequence::onRewardedVideoAdCompletedEvent.subscribe(*this, [this] {
            ++heard;
            // Or-ing keeps the flag set once a call has come from a foreign thread, even if later
            // calls are fine.
            offMainThread |= std::this_thread::get_id() != mainThread;
            if (heardBy) heardBy->push_back(name());
        });
    }
    // Removes the subscription made by onEnable, so switching a screen off and on moves it to the
    // end of the delivery order.
    void onDisable() override { AdsSequence::onRewardedVideoAdCompletedEvent.unsubscribe(*this); }
};

class Completion : public AdsWorld {
protected:
    AdsSequence& configured(const std::vector<std::string>& rewarded) {
        AdsSequence& ads = addManager();
        ads.InspectorRewardAdsInit(rewarded, 3);
        ads.AdsIdsInit(goodIds());
        seconds(1.0);
        return ads;
    }
    PayScreen& screen(const std::string& name) {
        PayScreen& s = GameObject::create(name).addComponent<PayScreen>();
        s.heardBy = &order;
        return s;
    }
    // Shows a rewarded advert at slot 3, lets it run out and the networks reload.
    std::string watch(AdsSequence& ads) {
        ads.ShowRewardedAds(3);
        // Read before the advert is finished, since afterwards the screen is empty again. An empty
        // result means that no network had an advert.
        const std::string shown = onScreen();
        finishAdvert();
        seconds(1.0);
        return shown;
    }
    std::vector<std::string> order;
};

TEST_F(Completion, ACompletionFromTheSdkThreadReachesEverySubscriberOnceOnTheMainThreadInOrder) {
    AdsSequence& ads = configured({"ADMOBREWARDEDVIDEO"});
    PayScreen& shop = screen("Shop");
    PayScreen& quest = screen("Quest");
    EXPECT_EQ(watch(ads), "AdMob");
    EXPECT_EQ(order, (std::vector<std::string>{"Shop", "Quest"}));
    EXPECT_FALSE(shop.offMainThread);
    EXPECT_FALSE(quest.offMainThread);
    EXPECT_TRUE(Log::contains("HandlerewardedOpened event received"));
    EXPECT_TRUE(Log::contains("HandlerewardedClosed event received"));
    EXPECT_EQ(watch(ads), "AdMob");  // opening the first one already loaded the next
    EXPECT_EQ(shop.heard, 2);
    EXPECT_EQ(quest.heard, 2);
}

struct RewardedNetwork {
    const char* network;
    const char* list;
};

class EveryRewardedNetwork : public Completion, public ::testing::WithParamInterface<RewardedNetwork> {};

TEST_P(EveryRewardedNetwork, PaysOnlyForAdvertsWatchedToTheEndAndASkipCountsForOneAdvert) {
    const RewardedNetwork c = GetParam();
    AdsSequence& ads = configured({c.list});
    PayScreen& shop = screen("Shop");
    // This setting is used up by one advert: it reads empty afterwards, and the second watch()
    // pays, taking heard from 0 to 1. The ads.headless_outcome setting further down is put back by
    // the test itself.
    Settings::set("ads.next_outcome", std::string("skip"));
    EXPECT_EQ(watch(ads), c.network);
    EXPECT_EQ(shop.heard, 0);
    EXPECT_EQ(Settings::getString("ads.next_outcome"), "");
    EXPECT_EQ(watch(ads), c.network);
    EXPECT_EQ(shop.heard, 1);
    Settings::set("ads.headless_outcome", std::string("skip"));
    EXPECT_EQ(watch(ads), c.network);
    EXPECT_EQ(shop.heard, 1);
    // The player closes the next one from the overlay.
    Settings::set("ads.headless_outcome", std::string("watch"));
    ads.ShowRewardedAds(3);
    // The advert is still playing at this point. Once it has been closed, finishAdvert() must not
    // bring a late payment, so heard stays at 1.
    seconds(0.3);
    EXPECT_EQ(host().onScreen()->network, c.network);
    host().closeOnScreen();
    finishAdvert();
    EXPECT_EQ(onScreen(), "");
    EXPECT_EQ(shop.heard, 1);
}

// The test names use the list code because the network names contain spaces, which GoogleTest does
// not accept in a parameter name.
INSTANTIATE_TEST_SUITE_P(Networks, EveryRewardedNetwork,
                         ::testing::Values(RewardedNetwork{"AdMob", "ADMOBREWARDEDVIDEO"},
                                           RewardedNetwork{"Orrin Ads", "ORRINADSREWARDEDVIDEO"},
                                           RewardedNetwork{"Audience Network", "FACEBOOKREWARDED"}),
                         [](const auto& info) { return std::string(info.param.list); });

TEST_F(Completion, TheWalkSkipsNetworksWithNothingAndPaysOnlyWhenTheVideoEnds) {
    // Set before the networks load, so the first two list entries have nothing to offer and the
    // walk reaches the third.
    fill("admob", 0);
    fill("orrin", 0);
    AdsSequence& ads = configured({"ADMOBREWARDEDVIDEO", "ORRINADSREWARDEDVIDEO", "FACEBOOKREWARDED"});
    PayScreen& shop = screen("Shop");
    ads.ShowRewardedAds(3);
    EXPECT_EQ(onScreen(), "Audience Network");
    seconds(0.5);
    EXPECT_EQ(shop.heard, 0);
    finishAdvert();
    EXPECT_EQ(shop.heard, 1);
}

TEST_F(Completion, AScreenDisabledAndEnabledAgainHearsEachAdvertOnceAndADestroyedOneIsSkipped) {
    AdsSequence& ads = configured({"ORRINADSREWARDEDVIDEO"});
    PayScreen& shop = screen("Shop");
    PayScreen& quest = screen("Quest");
    PayScreen& gone = screen("Collections");
    // The order starts as Shop, Quest, Collections. Switching Shop off and on gives Quest,
    // Collections, Shop, and destroying Collections leaves Quest, Shop.
    shop.setEnabled(false);
    shop.setEnabled(true);
    shop.gameObject().setActive(false);
    shop.gameObject().setActive(true);
    destroy(gone.gameObject());
    engine->step(1.0 / 60);
    EXPECT_EQ(watch(ads), "Orrin Ads");
    EXPECT_EQ(order, (std::vector<std::string>{"Quest", "Shop"}));  // re-subscribing puts it last
    EXPECT_EQ(shop.heard, 1);
    EXPECT_EQ(quest.heard, 1);
    // A count of 2 shows that the destroyed screen's entry is really gone and not merely passed
    // over.
    EXPECT_EQ(AdsSequence::onRewardedVideoAdCompletedEvent.subscriberCount(), 2u);
}

TEST_F(Completion, ASubscriberThatClosesAnotherScreenStopsItHearingThisAdvert) {
    AdsSequence& ads = configured({"ORRINADSREWARDEDVIDEO"});
    PayScreen& quest = screen("Quest");
    PayScreen& shop = screen("Shop");
    struct Closer : Component {
        Handle<GameObject> target;
        void onEnable() override {
            AdsSequence::onRewardedVideoAdCompletedEvent.subscribe(*this, [this] {
                // The target is read when the event arrives, so it can be assigned after onEnable
                // has subscribed. The test on the handle covers a target that is unset or already
                // gone.
                if (target) target->setActive(false);
            });
        }
    };
    GameObject& closerObject = GameObject::create("Closer");
    closerObject.addComponent<Closer>().target = shop.gameObject();
    // Order: Quest, Shop, Closer. Move Shop after the closer.
    shop.setEnabled(false);
    // The order is now Quest, Closer, Shop. Shop has to come after the closer, or it would have
    // been paid before being switched off. Its count of 0 shows that an unsubscription made during
    // delivery counts at once.
    shop.setEnabled(true);
    EXPECT_EQ(watch(ads), "Orrin Ads");
    EXPECT_EQ(quest.heard, 1);
    EXPECT_EQ(shop.heard, 0);
}

}  // namespace
