// Timed statuses and buffs, and the kit reaching the status through its damage interface.

#include "CombatWorld.h"
#include "combat/PlayerMecanimAnimationC.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/kit/Damageable.h"
#include "world/GlobalConditionC.h"
#include "world/PatrollingAiC.h"

namespace apex::test {
namespace {

using combat::StatusC;

class Effects : public CombatWorld {
protected:
    // The flag is static and outlives the engine; left on, it would keep statuses off characters
    // in later tests.
    void TearDown() override {
        world::GlobalConditionC::freezePlayer = false;
        CombatWorld::TearDown();
    }
    // Seconds of game time in whole frames of 1/60 s.
    void seconds(const double s) { engine->runSeconds(s); }
};

// The number of ticks is the whole seconds of the duration, and each tick takes 2 percent of the
// maximum health, not of the current health. A duration of 3.9 gives 3 ticks of 2, so 50 falls to
// 48, 46 and 44 within 2.1 s.
TEST_F(Effects, PoisonTicksTwoPercentEveryPointSevenSecondsAndNeverKills) {
    StatusC& s = character("Pet", "Untagged", 100);
    s.health = 50;
    frames();
    s.ApplyAbnormalStat(0, 3.9f);
    s.ApplyAbnormalStat(0, 10.0f);  // a second poison while poisoned is ignored
    EXPECT_TRUE(s.poison);
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        seconds(0.7);
        seen.push_back(s.health);
    }
    EXPECT_EQ(seen, (std::vector<int>{48, 46, 44}));
    EXPECT_FALSE(s.poison);
    // Had the second poison of 10 s been queued or merged, health would go on falling here.
    seconds(2.0);
    EXPECT_EQ(s.health, 44);

    // The first tick would take the last 2 points; poison stops at 1 instead.
    s.health = 2;
    s.ApplyAbnormalStat(0, 5.0f);
    seconds(4.0);
    EXPECT_EQ(s.health, 1);

    // Less than one tick does not take hold, so later poisons still do.
    s.ApplyAbnormalStat(0, 0.5f);
    EXPECT_FALSE(s.poison);
}

TEST_F(Effects, ResistanceAndTheFreezeOfThePlayerKeepStatusesOff) {
    StatusC& s = character("Pet");
    s.statusResist.silenceResist = 100;
    frames();
    s.ApplyAbnormalStat(1, 5.0f);
    EXPECT_FALSE(s.silence);
    s.statusResist.silenceResist = 0;
    // Sums the resistances again, so that the change just made reaches totalResist.
    s.CalculateStatus();
    s.ApplyAbnormalStat(1, 5.0f);
    EXPECT_TRUE(s.silence);

    // With the player frozen the stun is refused outright, so neither its own flag nor the shared
    // lock is set.
    world::GlobalConditionC::freezePlayer = true;
    s.ApplyAbnormalStat(2, 5.0f);
    EXPECT_FALSE(s.stun);
    EXPECT_FALSE(s.freeze);
}

// The roll r of 0 to 99 lets a status through when r <= 100 - resistance.
TEST_F(Effects, TheResistanceRollLetsAStatusThroughUpToItsChance) {
    const struct {
        int resistance;
        double roll;  // forced draw; below 0: no draw is made
        bool holds;
    } cases[] = {
        {0, 99, true}, {1, 99, true}, {50, 50, true}, {50, 51, false},
        {99, 1, true}, {99, 2, false}, {100, -1, false}, {130, -1, false},
    };
    for (const auto& c : cases) {
        StatusC& s = character("Pet");
        s.statusResist.stunResist = c.resistance;
        frames();
        if (c.roll >= 0) Random::gameplay().force(c.roll);
        s.ApplyAbnormalStat(2, 1.0f);
        EXPECT_EQ(s.stun, c.holds) << "resistance " << c.resistance << ", roll " << c.roll;
        // Nothing may be left in the queue: a forced number that went unused would steer the next
        // case's roll.
        EXPECT_EQ(Random::gameplay().forcedLeft(), 0u) << "resistance " << c.resistance;
        seconds(1.1);
        EXPECT_FALSE(s.stun);
        destroy(s.gameObject());
    }
}

// The stun runs from 0 to 2 s and the web from 1 to 4 s, both holding the one freeze flag. When
// the stun ends it clears that flag, so the character moves again while web is still set for about
// two more seconds.
TEST_F(Effects, StunAndWebShareTheLockAndTheFirstToEndFreesIt) {
    StatusC& s = character("Pet");
    frames();
    s.ApplyAbnormalStat(2, 2.0f);
    seconds(1.0);
    s.ApplyAbnormalStat(3, 3.0f);
    EXPECT_TRUE(s.freeze);
    seconds(1.05);
    EXPECT_FALSE(s.stun);
    EXPECT_FALSE(s.freeze);
    EXPECT_TRUE(s.web);
    seconds(2.0);
    EXPECT_FALSE(s.web);
}

// Six whole seconds give six ticks 0.8 s apart, so the ice ends at 4.8 s, between the two checks
// at 4.75 and 4.85 s. Each tick shows one pop-up and costs 5 to 9 health, leaving between 46 and
// 70.
TEST_F(Effects, IceLocksForItsTicksAndHurtsOnlyWithAPopUpTemplate) {
    StatusC& s = character("Fox", "Untagged", 100);
    GameObject& popup = GameObject::create("IcePopup");
    popup.addComponent<PopupText>();
    popup.setActive(false);
    s.Popup = popup;
    auto& patrol = s.gameObject().addComponent<world::PatrollingAiC>();
    patrol.Run = true;
    frames();
    s.ApplyAbnormalStat(4, 6.0f);
    EXPECT_TRUE(s.freeze);
    EXPECT_FALSE(patrol.Run);
    // The patrol is given the full duration asked for, 6 s, not the 4.8 s that the ticks take.
    EXPECT_FLOAT_EQ(patrol.idleDuration, 6.0f);
    seconds(4.75);
    EXPECT_TRUE(s.iced);
    seconds(0.1);
    EXPECT_FALSE(s.iced);
    EXPECT_FALSE(s.freeze);
    EXPECT_EQ(popups().size(), 6u);
    EXPECT_GE(s.health, 100 - 6 * 9);
    EXPECT_LE(s.health, 100 - 6 * 5);

    // Below one tick: on and off at once, no hit.
    s.Popup = Handle<GameObject>();
    s.ApplyAbnormalStat(4, 0.5f);
    EXPECT_FALSE(s.iced);
    EXPECT_FALSE(s.freeze);
}

// A tick costs at least 5, so the first one kills a character with 3 health. The duration allows a
// second tick, which must not push health below 0.
TEST_F(Effects, AnIceKillLeavesTheCharacterDeadAtZero) {
    StatusC& s = character("Fox", "Untagged", 3);
    GameObject& popup = GameObject::create("IcePopup");
    popup.setActive(false);
    s.Popup = popup;
    frames();
    s.ApplyAbnormalStat(4, 2.0f);
    seconds(2.0);
    EXPECT_TRUE(s.dead);
    EXPECT_EQ(s.health, 0);
}

// Poison and ice on a character that is dead before they start, or that another blow
// kills while they run: it stays dead at 0 health, the ticks stop and the flags clear.
TEST_F(Effects, PoisonAndIceLeaveADeadCharacterAtZeroAndStop) {
    struct Case {
        const char* what;
        int statId;
        double killAfter;  // below 0: dead before the status is applied
    };
    const Case cases[] = {
        {"poison on the dead", 0, -1.0},
        {"poison, killed between ticks", 0, 1.0},
        {"ice on the dead", 4, -1.0},
        {"ice, killed between ticks", 4, 1.0},
    };
    GameObject& popup = GameObject::create("IcePopup");
    popup.addComponent<PopupText>();
    popup.setActive(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StatusC& s = character("Fox", "Untagged", 100);
        s.Popup = popup;
        frames();
        if (c.killAfter < 0) s.OnDamage(500, 0);
        s.ApplyAbnormalStat(c.statId, 6.0f);
        if (c.killAfter >= 0) {
            seconds(c.killAfter);
            s.OnDamage(500, 0);
        }
        ASSERT_TRUE(s.dead);
        // The log keeps the pop-ups of earlier cases too, so the later check compares with this
        // count and not with zero.
        const std::size_t shownAtDeath = popups().size();
        // Longer than the wait between ticks, 0.7 s for poison and 0.8 s for ice, so a wait
        // already under way ends and notices the death.
        seconds(1.0);
        EXPECT_FALSE(s.poison);
        EXPECT_FALSE(s.iced);
        EXPECT_FALSE(s.freeze);
        // Covers the time in which the remaining ticks of a six-second status would have come.
        seconds(5.0);
        EXPECT_EQ(s.health, 0);
        EXPECT_EQ(popups().size(), shownAtDeath) << "no tick hits the dead";
    }
}

// A state-machine character shows its lock through its animation driver; without a
// driver the lock still holds and ends.
TEST_F(Effects, StunPlaysItsStateThroughTheAnimationDriver) {
    auto states = std::make_shared<AnimatorController>();
    states->addState("Idle", 1.0f);
    states->addState("Stunned", 1.0f);
    StatusC& driven = character("Tiger");
    StatusC& bare = character("Bear");
    for (StatusC* s : {&driven, &bare}) {
        s->useMecanim = true;
        s->stunAnimation = "Stunned";
        s->gameObject().addComponent<Animator>().setController(states);
    }
    driven.gameObject().addComponent<combat::PlayerMecanimAnimationC>().animator =
        driven.gameObject().getComponent<Animator>();
    frames();
    driven.ApplyAbnormalStat(2, 1.0f);
    bare.ApplyAbnormalStat(2, 1.0f);
    frames();
    EXPECT_EQ(driven.gameObject().getComponent<Animator>()->currentStateName(), "Stunned");
    EXPECT_EQ(bare.gameObject().getComponent<Animator>()->currentStateName(), "Idle");
    EXPECT_TRUE(bare.freeze);
    seconds(1.0);
    EXPECT_FALSE(driven.freeze);
    EXPECT_FALSE(bare.freeze);
    EXPECT_FALSE(bare.stun);
}

// The clan is hidden while the special attack or the rage takes the screen over, which
// stops its routines: it comes back without the statuses that were running.
TEST_F(Effects, AHiddenCharacterComesBackFreeOfTheStatusesCutShort) {
    // Hiding the object stops the routines that would have cleared the flags, taken back the
    // defence bonus and removed the poison cloud. All of that therefore has to be undone
    // separately, or the character would stay locked and keep its 20 extra defence for good.
    StatusC& s = character("Ally", "Ally", 100);
    GameObject& cloud = GameObject::create("PoisonCloud");
    cloud.setActive(false);
    s.poisonEffect = cloud;
    frames();
    s.ApplyAbnormalStat(0, 5.0f);
    s.ApplyAbnormalStat(1, 5.0f);
    s.ApplyAbnormalStat(3, 5.0f);
    s.ApplyAbnormalStat(4, 5.0f);
    s.ApplyBuff(1, 5.0f, 20);
    frames();
    ASSERT_TRUE(s.poison && s.silence && s.web && s.iced && s.freeze && s.barrier);
    EXPECT_EQ(s.gameObject().children().size(), 1u) << "the poison cloud";
    s.gameObject().setActive(false);
    frames();
    s.gameObject().setActive(true);
    frames();
    EXPECT_FALSE(s.poison || s.silence || s.web || s.iced || s.freeze || s.barrier);
    EXPECT_EQ(s.buffDef, 0);
    EXPECT_EQ(s.gameObject().children().size(), 0u);
    const int health = s.health;
    // A poison flag left standing would make this call count as a second poison and be ignored.
    // One second gives a single tick, which comes at 0.7 s and costs 2.
    s.ApplyAbnormalStat(0, 1.0f);
    EXPECT_TRUE(s.poison) << "a new poison takes hold again";
    seconds(0.75);
    EXPECT_EQ(s.health, health - 2);
}

// A buff already running makes a second of its kind void, so the bonus stays 30 for 2 s and is not
// replaced by 10 for 5 s. Attack becomes 5 + 7 = 12, a blow of 40 is cut to 10, and buff 0 changes
// nothing.
TEST_F(Effects, ABuffHoldsItsBonusForItsTimeAndDoesNotStack) {
    StatusC& s = character("Pet");
    s.atk = 5;
    frames();
    s.ApplyBuff(1, 2.0f, 30);
    s.ApplyBuff(1, 5.0f, 10);
    s.ApplyBuff(3, 1.0f, 7);
    s.ApplyBuff(0, 1.0f, 99);
    EXPECT_EQ(s.buffDef, 30);
    EXPECT_TRUE(s.barrier);
    EXPECT_EQ(s.addAtk, 12);
    EXPECT_EQ(s.OnDamage(40, 0), "10");
    seconds(1.05);
    EXPECT_EQ(s.addAtk, 5);
    EXPECT_FALSE(s.brave);
    seconds(1.0);
    EXPECT_EQ(s.buffDef, 0);
    EXPECT_FALSE(s.barrier);
    // Runs past the end of the ignored five-second buff, whose expiry must not alter the bonus
    // again.
    seconds(4.0);
    EXPECT_EQ(s.buffDef, 0);
}

// Each timed status and buff lasts its own seconds; the ice lasts 0.8 s a tick.
TEST_F(Effects, EachStatusLastsItsTime) {
    const struct {
        const char* what;
        bool buff;
        int statId;
        float dur;
        // Equals dur except for the ice, where 3.7 is cut to 3 ticks of 0.8 s, making 2.4 s.
        double lasts;
        bool StatusC::*flag;
    } cases[] = {
        {"silence", false, 1, 1.5f, 1.5, &StatusC::silence},
        {"stun", false, 2, 2.0f, 2.0, &StatusC::stun},
        {"web", false, 3, 0.5f, 0.5, &StatusC::web},
        {"ice of three ticks", false, 4, 3.7f, 2.4, &StatusC::iced},
        {"magic barrier", true, 2, 1.2f, 1.2, &StatusC::mbarrier},
        {"faith", true, 4, 3.0f, 3.0, &StatusC::faith},
    };
    for (const auto& c : cases) {
        StatusC& s = character("Pet");
        frames();
        if (c.buff) s.ApplyBuff(c.statId, c.dur, 5);
        else s.ApplyAbnormalStat(c.statId, c.dur);
        EXPECT_TRUE(s.*c.flag) << c.what;
        // Looks 0.05 s before and 0.05 s after the expected end, which is three frames of 1/60 s
        // each way.
        seconds(c.lasts - 0.05);
        EXPECT_TRUE(s.*c.flag) << c.what << " just before its end";
        seconds(0.1);
        EXPECT_FALSE(s.*c.flag) << c.what << " just after its end";
        EXPECT_FALSE(s.freeze) << c.what;
        destroy(s.gameObject());
    }
}

// Works through the interface pointer and reads the effects on the component: 60 - 25 = 35, then
// 25 - 5 = 20 of magic damage leaves 15, and healing 10 gives 25.
TEST_F(Effects, TheKitFindsTheStatusAsWhatItHurtsAndHeals) {
    StatusC& s = character("Boar", "Untagged", 60);
    frames();
    Damageable* target = findDamageable(s.gameObject());
    // Checks that the lookup returns this same component and not merely some object that can be
    // hurt.
    ASSERT_EQ(target, static_cast<Damageable*>(&s));
    EXPECT_EQ(target->takePhysicalDamage(25, 0), "25");
    s.mdef = 5;
    EXPECT_EQ(target->takeMagicDamage(25, 0), "20");
    target->heal(10, 0);
    EXPECT_EQ(s.health, 25);
    target->applyBuff(2, 1.0f, 4);
    EXPECT_EQ(s.buffMdef, 4);
    target->applyAbnormalStatus(2, 1.0f);
    EXPECT_TRUE(s.stun);
}

}  // namespace
}  // namespace apex::test
