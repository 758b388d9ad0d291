/*
 * Exercises the advert buttons, the refresh timer and the native advert panel by clicking and
 * stepping the engine, then judges the result from the log, the advert on screen and component
 * fields. AdvertButtons supplies a manager with an interstitial list at slot 2 and a rewarded list
 * at slot 3, and NativePanel builds a complete panel on top of that. The tests move time on by
 * hand, so where a check stands between two steps is part of what it proves. Log counts are
 * running totals: a click that shows nothing leaves the number as it was.
 */
#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "ads/Ad.h"
#include "ads/FacebookReward.h"
#include "ads/LoadRewarded.h"
#include "ads/NativeAdScene.h"
#include "ads/Rewarded_ad.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

using namespace apex;
using namespace apex::ads;
using apex::test::AdsWorld;

namespace {

class AdvertButtons : public AdsWorld {
protected:
    // The lists and identifiers go in first, and the second that follows gives the networks time
    // to load, so that a click straight afterwards finds an advert ready.
    AdsSequence& configured() {
        AdsSequence& ads = addManager();
        ads.InspectorInterstitialAdsInit({"ORRINADS"}, 2);
        ads.InspectorRewardAdsInit({"ORRINADSREWARDEDVIDEO"}, 3);
        ads.AdsIdsInit(goodIds());
        seconds(1.0);
        return ads;
    }
    GameObject& button(const std::string& name) {
        GameObject& o = GameObject::create(name);
        o.addComponent<Button>();
        return o;
    }
    bool click(const std::string& path) {
        std::string error;
        const bool ok = engine->system<UiSystem>().clickPath(path, error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    int advertsShown() {
        int n = 0;
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test, and each match adds 1.
        for (const auto& l : Log::lines()) n += l.rfind("Advert on screen:", 0) == 0;
        return n;
    }
};

TEST_F(AdvertButtons, AnInterstitialButtonRequestsOncePerClickAndNothingOffline) {
    AdsSequence& ads = configured();
    GameObject& o = button("NextBtn");
    int screenHandler = 0;
    // Added before the Ad component exists, so it shows whether Ad removes only its own listener
    // when it is switched off.
    o.getComponent<Button>()->onClick.addListener([&] { ++screenHandler; });
    Ad& ad = o.addComponent<Ad>();
    ad.argu = 2;
    // Component and object are each switched off and on once. A listener left behind by either
    // switch would make one click ask more than once.
    ad.setEnabled(false);
    ad.setEnabled(true);
    o.setActive(false);
    o.setActive(true);
    engine->step(1.0 / 60);

    click("NextBtn");
    EXPECT_EQ(onScreen(), "Orrin Ads");
    EXPECT_EQ(advertsShown(), 1);
    EXPECT_EQ(screenHandler, 1);  // the screen's own handler survived the switching
    finishAdvert();
    seconds(1.0);

    ad.setEnabled(false);
    click("NextBtn");
    EXPECT_EQ(advertsShown(), 1);
    EXPECT_EQ(screenHandler, 2);
    ad.setEnabled(true);
    // The component is listening again here, so this click is held back by the offline flag and
    // not by a missing listener.
    ads.NoInternet = true;
    click("NextBtn");
    EXPECT_EQ(advertsShown(), 1);
}

TEST_F(AdvertButtons, ARewardedButtonAsksEvenOfflineAndPaysNothingItself) {
    AdsSequence& ads = configured();
    GameObject& o = button("ReviveBtn");
    o.addComponent<Rewarded_ad>();  // slot 3
    o.setActive(false);
    o.setActive(true);
    engine->step(1.0 / 60);
    // The same flag that silences the interstitial button does not stop this one.
    ads.NoInternet = true;
    click("ReviveBtn");
    EXPECT_EQ(onScreen(), "Orrin Ads");
    EXPECT_EQ(advertsShown(), 1);
    // A slot without a rewarded list shows nothing.
    finishAdvert();
    seconds(1.0);
    // The networks have just had a second to reload, so the unchanged total comes from slot 0
    // having no list and not from a lack of adverts.
    o.getComponent<Rewarded_ad>()->argu = 0;
    click("ReviveBtn");
    EXPECT_EQ(advertsShown(), 1);
}

TEST_F(AdvertButtons, TheRefreshTimerWaitsFiveSecondsThenRefreshesEveryFive) {
    AdsSequence& ads = configured();
    fill("facebook", 0);
    // A refresh is recognised by the advert object being a different one from the object
    // remembered in last.
    const auto fbObject = [&] { return ads.fbRewarded->rewardedVideoAd; };
    ads.fbRewarded->initialize("fb-rew");  // will never load: each refresh makes a new object
    GameObject& timerObject = GameObject::create("Timer");
    LoadRewarded& timer = timerObject.addComponent<LoadRewarded>();
    EXPECT_FLOAT_EQ(timer.interval, 10.0f);
    // Elapsed time from here is about 4.92 s (no refresh), 5.12 s (first), 9.92 s (still the
    // first) and 10.22 s (second).
    engine->step(1.0 / 60);
    auto last = fbObject();
    seconds(4.9);
    EXPECT_EQ(fbObject(), last);
    seconds(0.2);
    EXPECT_NE(fbObject(), last);
    EXPECT_NEAR(timer.interval, 5.0f, 0.2f);
    last = fbObject();
    seconds(4.8);
    EXPECT_EQ(fbObject(), last);
    seconds(0.3);
    EXPECT_NE(fbObject(), last);
    // Offline the timer runs on but asks nothing.
    ads.NoInternet = true;
    last = fbObject();
    seconds(10.0);
    EXPECT_EQ(fbObject(), last);
}

TEST_F(AdvertButtons, AvailabilityFollowsTheNetworksAtEachRefreshAndHoldsOffline) {
    fill("orrin", 0);
    fill("admob", 0);
    fill("facebook", 0);
    AdsSequence& ads = configured();
    GameObject& o = button("WatchBtn");
    o.addComponent<adAvailable>();
    GameObject::create("Timer").addComponent<LoadRewarded>();
    // Refreshes fall at about 5, 10 and 15 s, and the checks at 5.5, 10.5 and 15.5 s. The button
    // therefore trails the network by one refresh.
    seconds(5.5);
    EXPECT_FALSE(o.getComponent<Button>()->interactable);
    fill("facebook", 1);
    seconds(5.0);  // this refresh asks the Audience Network again; it loads
    EXPECT_FALSE(o.getComponent<Button>()->interactable);
    seconds(5.0);  // the following refresh sees it
    EXPECT_TRUE(o.getComponent<Button>()->interactable);

    ads.NoInternet = true;
    // Online, a cleared flag would switch the button off. Offline the button must keep its last
    // state.
    adAvailable::FbRewardLoaded = false;
    seconds(0.5);
    EXPECT_TRUE(o.getComponent<Button>()->interactable);
}

class NativePanel : public AdvertButtons {
protected:
    // All fields are wired before endBuild(). The checks made right after panel(), before the test
    // steps a frame, show that the component has by then started: ins is set and the button is
    // hidden.
    NativeAdScene& panel() {
        engine->beginBuild();
        GameObject& p = GameObject::create("NativePanel");
        NativeAdScene& n = p.addComponent<NativeAdScene>();
        for (Handle<Text>* field : {&n.advertiserName, &n.socialContext, &n.body, &n.sponsored}) {
            GameObject& t = GameObject::create("Text");
            t.setParent(&p);
            Text& text = t.addComponent<Text>();
            // A marker text, so that a later check can tell whether an advert has overwritten it.
            text.text = "layout";
            *field = text;
        }
        GameObject& cta = GameObject::create("CallToAction");
        cta.setParent(&p);
        n.callToActionButton = cta.addComponent<Button>();
        GameObject& label = GameObject::create("Label");
        label.setParent(&cta);
        label.addComponent<Text>();
        GameObject& choices = GameObject::create("AdChoices");
        choices.setParent(&p);
        n.adChoices = choices.addComponent<adsdk::AdChoices>();
        engine->endBuild();
        return n;
    }
    int loadsRequested() {
        int n = 0;
        // Compares the whole line, so longer messages containing the same words are not counted.
        for (const auto& l : Log::lines()) n += l == "Native ad loading...";
        return n;
    }
};

TEST_F(NativePanel, LoadsWhenShownFillsTheTextsAndLoadsAFreshAdvertAfterEachDispose) {
    AdsSequence& ads = configured();
    NativeAdScene& n = panel();
    EXPECT_EQ(NativeAdScene::ins, &n);
    EXPECT_TRUE(Log::contains("Native ad ready to load."));
    EXPECT_FALSE(n.callToActionButton->gameObject().activeSelf());
    seconds(0.1);
    // An assertion that ends the test, because the lines below dereference the advert.
    ASSERT_NE(n.nativeAd, nullptr);
    EXPECT_EQ(n.nativeAd->placementId(), ads.AdIdList.FacebookNativeId);
    seconds(1.0);
    EXPECT_TRUE(Log::contains("Native ad loaded."));
    EXPECT_EQ(n.advertiserName->text, n.nativeAd->advertiserName());
    EXPECT_EQ(n.body->text, n.nativeAd->body());
    EXPECT_EQ(n.callToActionButton->gameObject().findChild("Label")->getComponent<Text>()->text,
              n.nativeAd->callToAction());
    EXPECT_EQ(n.adChoices->ad(), n.nativeAd);
    EXPECT_TRUE(Log::contains("Native ad media downloaded"));
    EXPECT_TRUE(n.callToActionButton->gameObject().activeSelf());
    EXPECT_TRUE(Log::contains("Native ad logged impression."));
    click("NativePanel/CallToAction");
    EXPECT_TRUE(Log::contains("Native ad clicked."));
    EXPECT_EQ(loadsRequested(), 1);

    // Hidden by the quest screen, then shown again in the same scene: one fresh advert.
    n.gameObject().setActive(false);
    // Kept so that the disposed advert can still be queried and later compared with its
    // replacement.
    const auto old = n.nativeAd;
    n.Dispose();
    EXPECT_TRUE(old->disposed());
    EXPECT_TRUE(Log::contains("NativeAdTest was destroyed!"));
    // A full second passes while the panel is hidden. The count staying at 1 shows that disposing
    // alone does not ask for a new advert; showing the panel does.
    seconds(1.0);
    EXPECT_EQ(loadsRequested(), 1);
    n.gameObject().setActive(true);
    seconds(1.0);
    EXPECT_EQ(loadsRequested(), 2);
    EXPECT_NE(n.nativeAd, old);
    destroy(n.gameObject());
    // Gives the destruction a frame to take effect. After it the static ins must no longer refer
    // to the removed panel.
    engine->step(1.0 / 60);
    EXPECT_EQ(NativeAdScene::ins, nullptr);
}

TEST_F(NativePanel, AFailedLoadKeepsTheLayoutTextsAndTheButtonHidden) {
    // Set before the panel exists, so its very first load is the one that fails.
    fill("facebook", 0);
    configured();
    NativeAdScene& n = panel();
    seconds(1.5);
    EXPECT_TRUE(Log::contains("Native ad failed to load with error: No fill"));
    EXPECT_EQ(n.advertiserName->text, "layout");
    EXPECT_FALSE(n.callToActionButton->gameObject().activeSelf());
}

}  // namespace
