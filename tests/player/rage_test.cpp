// The rage button, its meter, the stock of rages and the advert that buys one more.

#include "PredatorWorld.h"

#include "../shop/AdvertWorld.h"

namespace apex::test {
namespace {

class Rage : public PredatorWorld {};

TEST_F(Rage, WithNoRageLeftTheButtonOpensTheAdvertPanelAndChangesNothing) {
    build();
    // Set after build, because the predator otherwise has one rage in stock, as the drain test
    // shows.
    gp->rageCount = 0;
    gp->rageImg->setFillAmount(1.0f);
    // The button as layout data wires it: a message with the rage body's index.
    Button& press = button("RageModePress");
    press.onClickObject = gp->gameObject();
    press.onClickMessage = "EnableRageMode";
    press.onClickNumber = 1.0f;
    // Goes through the button's message, so the number 1 has to arrive as the body index just as
    // in a direct call.
    press.activate();
    EXPECT_TRUE(shown(gp->watchVideoPnl));
    EXPECT_FALSE(shown(quest->GameBtns));
    EXPECT_FALSE(shown(quest->mapPnl));
    EXPECT_EQ(gp->rageLeft->text, "0");
    EXPECT_EQ(gp->rageCount, 0);
    EXPECT_FLOAT_EQ(gp->rageImg->fillAmount(), 1.0f);
    EXPECT_TRUE(gp->RageMode->interactable);
    // A body change takes about 1.5 s, so waiting three seconds also rules out one that was
    // started with a delay.
    seconds(3.0);
    EXPECT_TRUE(shown(gp->PlayerBody[0]));
    EXPECT_FALSE(shown(gp->PlayerBody[1]));

    // No: back to play with the count still 0.
    gp->gameObject().send(player::GetMoreRagesMessage.name, MessageArg(0.0f));
    EXPECT_FALSE(shown(gp->watchVideoPnl));
    EXPECT_TRUE(shown(quest->GameBtns));
    EXPECT_TRUE(shown(quest->mapPnl));
    EXPECT_EQ(gp->rageCount, 0);
}

TEST_F(Rage, YesWithoutInternetLeavesThePanelAndEveryCompletedAdvertAddsARage) {
    build();
    ads::AdsSequence& adverts = object("AdsManager").addComponent<ads::AdsSequence>();
    frames();
    // Set after the frame in which the component starts. With it on, the yes below leaves both the
    // offer and the count as they were.
    adverts.NoInternet = true;
    gp->rageCount = 0;
    gp->EnableRageMode(1);
    gp->GetMoreRages(true);
    EXPECT_TRUE(shown(gp->watchVideoPnl));
    EXPECT_EQ(gp->rageCount, 0);

    // An advert watched for any purpose pays a rage and closes the panel.
    ads::AdsSequence::onRewardedVideoAdCompletedEvent.raise();
    EXPECT_EQ(gp->rageCount, 1);
    EXPECT_EQ(gp->rageLeft->text, "1");
    EXPECT_FALSE(shown(gp->watchVideoPnl));
    EXPECT_TRUE(shown(quest->GameBtns));
    // The panel is already closed this time, and the rage is paid all the same: the payment
    // depends on the event and not on an open offer.
    ads::AdsSequence::onRewardedVideoAdCompletedEvent.raise();
    EXPECT_EQ(gp->rageCount, 2);

    // A disabled predator no longer listens.
    gp->setEnabled(false);
    ads::AdsSequence::onRewardedVideoAdCompletedEvent.raise();
    EXPECT_EQ(gp->rageCount, 2);
}

TEST_F(Rage, YesShowsARewardedAdvertAndOnlyAWatchedOnePaysARage) {
    build();
    test::addAdManager(*engine);
    test::advertSeconds(*engine, 1.0);
    gp->rageCount = 0;
    gp->EnableRageMode(1);
    // Makes the next advert end as skipped. The second one further down is watched to its end
    // without this setting being changed back.
    Settings::set("ads.next_outcome", std::string("skip"));
    gp->GetMoreRages(true);
    EXPECT_TRUE(test::advertOnScreen());
    test::advertSeconds(*engine, 2.0);
    EXPECT_EQ(gp->rageCount, 0);
    EXPECT_TRUE(shown(gp->watchVideoPnl)) << "a skipped advert leaves the offer open";

    gp->GetMoreRages(true);
    test::advertSeconds(*engine, 2.0);
    EXPECT_EQ(gp->rageCount, 1);
    EXPECT_FALSE(shown(gp->watchVideoPnl));
    EXPECT_TRUE(shown(quest->GameBtns));
}

TEST_F(Rage, TheMeterRechargesOnlyWhileTheButtonWaitsAndTheRageBodyIsAway) {
    build();
    struct Case {
        const char* name;
        bool interactable;
        bool rageBodyShown;
        float fill;
        float after;  // the fill a second later
        bool ready;
    };
    // The meter gains 0.06 a second, so 0.5 becomes 0.56. From 0.9 it reaches 0.95 after about
    // 0.83 s, then jumps to 1.0 and frees the button. In the last two rows one of the conditions
    // fails and the fill stays where it is.
    const Case cases[] = {
        {"recharging", false, false, 0.5f, 0.56f, false},
        {"reaches 0.95 and snaps to full", false, false, 0.9f, 1.0f, true},
        {"already ready", true, false, 0.5f, 0.5f, true},
        {"rage body out", false, true, 0.5f, 0.5f, false},
    };
    for (const Case& c : cases) {
        // The button, the body and the fill are all set on every pass because the case before
        // leaves its own state behind.
        gp->RageMode->interactable = c.interactable;
        gp->PlayerBody[1]->setActive(c.rageBodyShown);
        gp->rageImg->setFillAmount(c.fill);
        seconds(1.0);
        EXPECT_NEAR(gp->rageImg->fillAmount(), c.after, 2e-3f) << c.name;
        EXPECT_EQ(gp->RageMode->interactable, c.ready) << c.name;
    }
    // From empty, about 15.8 s.
    gp->PlayerBody[1]->setActive(false);
    gp->RageMode->interactable = false;
    gp->rageImg->setFillAmount(0.0f);
    // The climb ends at 0.95, and 0.95 / 0.06 is about 15.83 s, so the button is still locked at
    // 15.7 s and ready at 15.9 s.
    seconds(15.7);
    EXPECT_FALSE(gp->RageMode->interactable);
    seconds(0.2);
    EXPECT_TRUE(gp->RageMode->interactable);
}

TEST_F(Rage, ARageChangesTheBodyDrainsTheMeterIn248StepsAndChangesBack) {
    build();
    gp->rageImg->setFillAmount(1.0f);
    gp->EnableRageMode(1);
    EXPECT_FALSE(gp->RageMode->interactable);
    EXPECT_FALSE(shown(quest->MainCam));
    EXPECT_TRUE(shown(quest->OtherCam));
    EXPECT_FALSE(shown(quest->GameBtns));
    EXPECT_TRUE(shown(gp->C_Effect));
    EXPECT_EQ(animator->currentStateName(), "change");
    // The one rage in stock is taken at the press, before the body has changed.
    EXPECT_EQ(gp->rageCount, 0);
    EXPECT_EQ(gp->rageLeft->text, "0");

    // The change of body falls at about 1.5 s, while the other camera is still on; the next second
    // passes 2.5 s, when play and the main camera return.
    seconds(1.55);
    EXPECT_FALSE(shown(gp->PlayerBody[0]));
    EXPECT_TRUE(shown(gp->PlayerBody[1]));
    EXPECT_TRUE(shown(quest->OtherCam));

    seconds(1.0);
    EXPECT_TRUE(shown(quest->MainCam));
    EXPECT_FALSE(shown(quest->OtherCam));
    EXPECT_TRUE(shown(quest->GameBtns));
    EXPECT_FALSE(shown(gp->C_Effect));
    const Button& fireBall = *quest->FireBallAttackBtn;
    EXPECT_TRUE(fireBall.gameObject().activeSelf());
    EXPECT_TRUE(fireBall.interactable);
    EXPECT_FLOAT_EQ(fireBall.gameObject().getComponent<Image>()->fillAmount(), 1.0f);

    // Count the drain's steps frame by frame until the normal body is back.
    // The first step came with the return to play, from the full meter.
    int steps = gp->rageImg->fillAmount() < 1.0f ? 1 : 0;
    float last = gp->rageImg->fillAmount();
    float lowest = last;
    // The limit of 1800 frames, 30 seconds, keeps a rage that never ends from hanging the test.
    for (int frame = 0; frame < 60 * 30 && shown(gp->PlayerBody[1]); ++frame) {
        frames();
        const float now = gp->rageImg->fillAmount();
        // Only falls that stay above zero are counted. The drop to empty when the body changes
        // back is not a step of the drain, and it is kept out of the lowest value too.
        if (now < last && now > 0.0f) ++steps;
        if (now > 0.0f) lowest = std::min(lowest, now);
        last = now;
    }
    // Each step takes 0.004: 248 of them remove 0.992 from the full meter and leave the 0.008
    // checked next.
    EXPECT_EQ(steps, 248);
    EXPECT_NEAR(lowest, 0.008f, 1e-4f);
    EXPECT_TRUE(shown(gp->PlayerBody[0]));
    EXPECT_FALSE(shown(gp->PlayerBody[1]));
    EXPECT_FALSE(fireBall.gameObject().activeSelf());
    EXPECT_TRUE(fireBall.interactable);
    EXPECT_FALSE(gp->RageMode->interactable);
    EXPECT_LT(gp->rageImg->fillAmount(), 0.01f);  // and the recharge has begun
}

TEST_F(Rage, ARageThatEndsAfterThePlayerDiedLeavesTheDeathScreenAlone) {
    build();
    gp->EnableRageMode(1);
    // The player dies before the body change at 1.5 s, so the rest of the sequence runs with a
    // dead player.
    seconds(0.5);
    status->health = 0;
    status->dead = true;
    quest->GameBtns->setActive(false);  // the revive offer owns the screen now
    // Reaches three seconds, past the point at 2.5 s where a living player would get the buttons,
    // the map and the fire ball back.
    seconds(2.5);
    EXPECT_FALSE(shown(quest->GameBtns));
    EXPECT_FALSE(shown(quest->mapPnl));
    EXPECT_FALSE(quest->FireBallAttackBtn->gameObject().activeSelf());
    EXPECT_FALSE(shown(gp->C_Effect));
    // The camera and the effect are put right even after a death; the play screen alone is held
    // back.
    EXPECT_TRUE(shown(quest->MainCam));
}

TEST_F(Rage, TheClanButtonCallsTheClanOnce) {
    build();
    gp->gameObject().send("CallYourClan");
    // The locked button is what keeps the call to a single one.
    EXPECT_FALSE(gp->clan->interactable);
    EXPECT_TRUE(shown(quest->companion));
    EXPECT_EQ(animator->currentStateName(), "change");
}

TEST_F(Rage, FreeRoamHidesTheRageButton) {
    build(0, true);
    EXPECT_FALSE(gp->RageMode->gameObject().activeSelf());
    // The static ins gives access to the predator without a reference, and the predator has found
    // its controller although build never hands it one.
    EXPECT_EQ(player::GamePlay::ins.get(), gp);
    EXPECT_EQ(gp->questManager.get(), quest);
}

}  // namespace
}  // namespace apex::test
