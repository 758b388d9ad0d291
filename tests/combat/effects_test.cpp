// Timed statuses and buffs, and the kit reaching the status through its damage interface.

#include "CombatWorld.h"
#include "platform/kit/Damageable.h"
#include "world/GlobalConditionC.h"
#include "world/PatrollingAiC.h"

namespace apex::test {
namespace {

using combat::StatusC;

class Effects : public CombatWorld {
protected:
    void TearDown() override {
        world::GlobalConditionC::freezePlayer = false;
        CombatWorld::TearDown();
    }
    // Seconds of game time in whole frames of 1/60 s.
    void seconds(const double s) { engine->runSeconds(s); }
};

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
    seconds(2.0);
    EXPECT_EQ(s.health, 44);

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
    s.CalculateStatus();
    s.ApplyAbnormalStat(1, 5.0f);
    EXPECT_TRUE(s.silence);

    world::GlobalConditionC::freezePlayer = true;
    s.ApplyAbnormalStat(2, 5.0f);
    EXPECT_FALSE(s.stun);
    EXPECT_FALSE(s.freeze);
}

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
    seconds(4.0);
    EXPECT_EQ(s.buffDef, 0);
}

TEST_F(Effects, TheKitFindsTheStatusAsWhatItHurtsAndHeals) {
    StatusC& s = character("Boar", "Untagged", 60);
    frames();
    Damageable* target = findDamageable(s.gameObject());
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
