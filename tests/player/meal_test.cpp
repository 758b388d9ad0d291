// Finding a carcass, the five-second meal and what it pays.

#include "PredatorWorld.h"

namespace apex::test {
namespace {

class Meal : public PredatorWorld {
protected:
    // A carcass in reach and the Eat button pressed.
    GameObject& startMeal() {
        GameObject& hare = carcass();
        frames();
        // The handler is called by hand, so no collision has to happen. It must come before
        // StartEating, which starts nothing when no carcass is on offer.
        gp->onTriggerEnter(colliderOf(hare));
        gp->StartEating(false);
        return hare;
    }
};

TEST_F(Meal, TheFirstCarcassInReachIsTheOneOfferedAndLeavingAnyHidesTheButton) {
    build();
    GameObject& hare = carcass("DeadHare");
    GameObject& fox = carcass("DeadFox");
    frames();
    gp->onTriggerEnter(colliderOf(hare));
    EXPECT_TRUE(shown(gp->EatBtn));
    EXPECT_EQ(gp->Eatable.get(), &hare);
    // A second carcass does not replace the one already held.
    gp->onTriggerEnter(colliderOf(fox));
    EXPECT_EQ(gp->Eatable.get(), &hare);
    // The fox was never the one on offer, yet its exit clears the hare too: leaving is not matched
    // against Eatable.
    gp->onTriggerExit(colliderOf(fox));
    EXPECT_FALSE(shown(gp->EatBtn));
    EXPECT_FALSE(gp->Eatable);
}

TEST_F(Meal, AMealLastsFiveSecondsCountsHealsAndFreesTheCarcass) {
    build();
    GameObject& hare = startMeal();
    // The carcass's removal and its collider are both switched off for the length of the meal, and
    // the button cannot be pressed a second time.
    EXPECT_FALSE(hare.getComponent<world::DestroyObjectC>()->enabled());
    EXPECT_FALSE(hare.getComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(gp->EatBtn->getComponent<Button>()->interactable);
    EXPECT_FALSE(shown(quest->MainCam));
    EXPECT_FALSE(shown(quest->GameBtns));
    EXPECT_FALSE(shown(quest->mapPnl));
    EXPECT_TRUE(shown(quest->OtherCam));
    EXPECT_TRUE(animator->getBool("Eat"));
    const Image& progress = *gp->EatBtn->children().front()->getComponent<Image>();

    seconds(2.0);
    // An even share of the five seconds would read 0.4 here, so the bar does not follow the meal
    // time in a straight line. Readings from 0.49 to 0.61 pass.
    EXPECT_NEAR(progress.fillAmount(), 0.55f, 0.06f);
    EXPECT_EQ(gp->Eatable.get(), &hare);  // the collider going off is no exit
    // This makes 4.9 s, just short of the end, where nothing has been paid yet; the 0.2 s further
    // down go past the five-second mark.
    seconds(2.9);
    EXPECT_EQ(quest->EatCount, 0);
    EXPECT_EQ(status->health, 50);

    seconds(0.2);
    EXPECT_EQ(quest->EatCount, 1);
    EXPECT_EQ(status->health, 65);
    EXPECT_FLOAT_EQ(status->mana, 15.0f);
    EXPECT_FALSE(animator->getBool("Eat"));
    EXPECT_FALSE(shown(gp->EatBtn));
    EXPECT_FLOAT_EQ(progress.fillAmount(), 0.0f);
    EXPECT_TRUE(gp->EatBtn->getComponent<Button>()->interactable);
    // The removal is switched on again and the body handed to physics, so the carcass can fall and
    // go as it would have without the meal.
    EXPECT_TRUE(hare.getComponent<world::DestroyObjectC>()->enabled());
    const auto& body = *hare.getComponent<Rigidbody>();
    EXPECT_TRUE(body.useGravity);
    EXPECT_FALSE(body.isKinematic);
    EXPECT_TRUE(shown(quest->MainCam));
    EXPECT_FALSE(shown(quest->OtherCam));
    EXPECT_TRUE(shown(quest->GameBtns));
    EXPECT_TRUE(shown(quest->mapPnl));
    // No coroutine may outlive the meal.
    EXPECT_EQ(gp->routineCount(), 0u);
}

TEST_F(Meal, ExperienceFromAMealReachesThePredatorOnlyInFreeRoam) {
    for (const bool freeRoam : {false, true}) {
        // The first pass uses the world the framework opened; only the second needs a fresh one.
        if (freeRoam) {
            TearDown();
            SetUp();
        }
        build(0, freeRoam);
        status->exp = 0;
        // Leaves ample room above the largest payment, 49, so the maximum is not reached.
        status->maxExp = 1000;
        startMeal();
        seconds(5.2);
        if (freeRoam) {
            // The payment is checked as a range, 25 to 49 inclusive, and not as one number.
            EXPECT_GE(status->exp, 25);
            EXPECT_LE(status->exp, 49);
        } else {
            EXPECT_EQ(status->exp, 0);
        }
        EXPECT_EQ(quest->EatCount, 1) << freeRoam;
    }
}

TEST_F(Meal, AMealDuringARageStopsTheRageWhereItIs) {
    build();
    GameObject& hare = carcass();
    frames();
    gp->EnableRageMode(1);
    // The body changes after about 1.5 s and play returns after about 2.5 s, so the meter has been
    // draining for around 1.5 s at this point.
    seconds(4.0);  // raging, the meter draining
    ASSERT_TRUE(shown(gp->PlayerBody[1]));
    gp->onTriggerEnter(colliderOf(hare));
    gp->StartEating(false);
    // Read right after the meal begins. The same value six seconds later, past the meal's end,
    // shows that the drain did not resume and no recharge began while the rage body is out.
    const float held = gp->rageImg->fillAmount();
    seconds(6.0);
    EXPECT_EQ(quest->EatCount, 1);
    EXPECT_FLOAT_EQ(gp->rageImg->fillAmount(), held);
    EXPECT_TRUE(shown(gp->PlayerBody[1]));
    EXPECT_FALSE(shown(gp->PlayerBody[0]));
    EXPECT_TRUE(quest->FireBallAttackBtn->gameObject().activeSelf());
}

TEST_F(Meal, AMealThatEndsAfterThePlayerDiedNeitherHealsNorRestoresTheScreen) {
    build();
    GameObject& hare = startMeal();
    seconds(2.0);
    status->health = 0;
    // The test sets both the health and the dead flag, as nothing here deals the damage that would
    // end in a death.
    status->dead = true;
    // The meal runs out at five seconds in spite of the death; this reaches 5.5 s.
    seconds(3.5);
    EXPECT_EQ(status->health, 0);
    EXPECT_FLOAT_EQ(status->mana, 10.0f);
    EXPECT_FALSE(shown(quest->GameBtns));
    EXPECT_FALSE(shown(quest->mapPnl));
    // The carcass is let go all the same, and the follow camera comes back.
    EXPECT_TRUE(hare.getComponent<world::DestroyObjectC>()->enabled());
    EXPECT_TRUE(shown(quest->MainCam));
    EXPECT_FALSE(shown(gp->EatBtn));
}

TEST_F(Meal, ACarcassRemovedDuringTheMealStillEndsIt) {
    build();
    GameObject& hare = startMeal();
    seconds(2.0);
    // The meal must carry on without its carcass: the payment and the return of the screen cannot
    // depend on the handle still being filled.
    destroy(hare);
    seconds(3.2);
    EXPECT_EQ(quest->EatCount, 1);
    EXPECT_EQ(status->health, 65);
    EXPECT_TRUE(shown(quest->GameBtns));
    EXPECT_FALSE(gp->Eatable);
}

TEST_F(Meal, ACarcassItsTimerRemovesDuringTheMealStillCountsAndHeals) {
    // Free roam, because the experience checked at the end is paid only there.
    build(0, true);
    status->exp = 0;
    status->maxExp = 1000;
    GameObject& hare = carcass();
    hare.getComponent<world::DestroyObjectC>()->duration = 0.5f;  // it falls at 0.5 s, is gone at 5.5 s
    frames();
    // By now the carcass has already fallen, so starting the meal does not stop its removal. The
    // meal runs from about 1.0 s to 6.0 s and the carcass goes at 5.5 s.
    seconds(1.0);
    gp->onTriggerEnter(colliderOf(hare));
    gp->StartEating(false);
    // Reaches about 5.8 s, between the carcass's removal and the meal's end; the next half second
    // passes that end.
    seconds(4.8);
    ASSERT_EQ(engine->findByPath("DeadHare"), nullptr) << "the carcass went before the meal ended";
    seconds(0.5);
    EXPECT_EQ(quest->EatCount, 1);
    EXPECT_EQ(status->health, 65);
    EXPECT_GE(status->exp, 25);
    EXPECT_LE(status->exp, 49);
    EXPECT_TRUE(shown(quest->GameBtns));
}

TEST_F(Meal, TheEatButtonWithNothingInReachStartsNoMealAndStopsNoRage) {
    build();
    gp->EnableRageMode(1);
    gp->StartEating(false);
    // The rage's routine is still running, so the empty press returned before stopping anything.
    // The other camera checked next is on because of the rage, not a meal.
    EXPECT_GT(gp->routineCount(), 0u);
    EXPECT_TRUE(shown(quest->OtherCam));
    EXPECT_FALSE(animator->getBool("Eat"));
}

}  // namespace
}  // namespace apex::test
