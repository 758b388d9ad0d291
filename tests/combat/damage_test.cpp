// Hits, guards and healing on a character's status.

#include <climits>
#include <set>

#include "CombatWorld.h"
#include "platform/core/Fields.h"

namespace apex::test {
namespace {

using combat::StatusC;

class Damage : public CombatWorld {};

// One blow at a fresh character and its expected outcome. The damage is the amount less the
// defences, scaled by the element's percentage, cut to a whole number and raised to at least 1.
struct HitCase {
    const char* what;
    bool magic;
    int amount;
    int defence;      // base defence of the kind the hit is
    // Goes into two fields, so it counts twice: 20 - (3 + 4 + 4) = 9, and health falls from 50 to
    // 41.
    int bonus;        // equipment and buff defence of that kind, each
    // Whole-number scaling drops the fraction: (2 - 1) * 199 / 100 gives 1, while (14 - 4) * 200 /
    // 100 gives 20.
    int effective;    // element 1's percentage
    int health;
    // The computed damage as text, not the health lost: a blow of 500 on 10 health answers "500".
    const char* answer;
    int healthAfter;
    bool dead;
};

TEST_F(Damage, HitsCostDefenceReducedScaledHealthAndAtLeastOne) {
    const HitCase cases[] = {
        {"amount equal to the defence", false, 10, 10, 0, 100, 50, "1", 49, false},
        {"amount below the defence", false, 3, 10, 0, 100, 50, "1", 49, false},
        {"scaled 99", false, 100, 1, 0, 1, 50, "1", 49, false},
        {"scaled 100", false, 2, 1, 0, 100, 50, "1", 49, false},
        {"scaled 199", false, 2, 1, 0, 199, 50, "1", 49, false},
        {"scaled 200", false, 3, 1, 0, 100, 50, "2", 48, false},
        {"negative scaled", false, 0, 5, 0, 100, 50, "1", 49, false},
        {"element at 0 %", false, 40, 0, 0, 0, 50, "1", 49, false},
        {"element doubling", false, 14, 4, 0, 200, 50, "20", 30, false},
        {"every defence counts", false, 20, 3, 4, 100, 50, "9", 41, false},
        {"a hit that leaves 1", false, 9, 0, 0, 100, 10, "9", 1, false},
        {"a hit that leaves exactly 0 kills", false, 10, 0, 0, 100, 10, "10", 0, true},
        {"overkill stops at 0", false, 500, 0, 0, 100, 10, "500", 0, true},
        {"the largest blow does not wrap around", false, INT_MAX, 0, 0, 200, 10, "2147483647", 0, true},
        {"magic against magic defences", true, 20, 3, 4, 100, 50, "9", 41, false},
        {"magic kill", true, 30, 0, 0, 100, 30, "30", 0, true},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.what);
        StatusC& s = character("Pet");
        s.health = c.health;
        // The hits below pass element 1, so this percentage is the one that applies to them.
        s.elementEffective[1].effective = c.effective;
        // The other kind of defence must not count.
        if (c.magic) {
            s.mdef = c.defence;
            s.addMdef = s.buffMdef = c.bonus;
            // Large enough that counting the wrong kind would cut the blows of 20 and 30 to the
            // minimum of 1, which the expected answers would expose.
            s.def = s.addDef = s.buffDef = 1000;
        } else {
            s.def = c.defence;
            s.addDef = s.buffDef = c.bonus;
            s.mdef = s.addMdef = s.buffMdef = 1000;
        }
        const std::string answer = c.magic ? s.OnMagicDamage(c.amount, 1) : s.OnDamage(c.amount, 1);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(s.health, c.healthAfter);
        EXPECT_EQ(s.dead, c.dead);
        // Only a spell that kills switches the status off.
        EXPECT_EQ(s.enabled(), !(c.magic && c.dead));
    }
}

// The rows fix the order of the checks: death comes before dodging, and dodging before
// immortality. A dead target answers with the plain amount, and none of the three loses health.
TEST_F(Damage, DeadDodgingAndImmortalTargetsAnswerBeforeAnyGuardRoll) {
    struct FlagCase {
        const char* what;
        bool dead, dodge, immortal;
        const char* answer;
    };
    const FlagCase cases[] = {
        {"dead", true, true, true, "37"},
        {"dodging and immortal", false, true, true, "Evaded"},
        {"immortal", false, false, true, "Invulnerable"},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.what);
        StatusC& s = character("Pet");
        s.health = c.dead ? 0 : 50;
        s.dead = c.dead;
        s.dodge = c.dodge;
        s.immortal = c.immortal;
        // Would guard any roll from 0 to 99, so a guard check made too early would answer "Guard".
        s.hiddenStatus.autoGuard = 99;
        Random::seed(3);
        EXPECT_EQ(s.OnDamage(37, 0), c.answer);
        EXPECT_EQ(s.OnMagicDamage(37, 0), c.answer);
        EXPECT_EQ(s.health, c.dead ? 0 : 50);
        // No guard roll was drawn: the generator is where the seed left it.
        const int next = Random::range(0, 1000000);
        // Seeding again restarts the sequence. Had a hit drawn a number, the value taken above
        // would be the second of the sequence and would almost surely differ from this first one.
        Random::seed(3);
        EXPECT_EQ(next, Random::range(0, 1000000));
    }
}

// The guard compares a roll of 0 to 99 against autoGuard, so 1 guards two rolls in a hundred.
TEST_F(Damage, GuardBlocksRollsUpToAutoGuardAndCostsNothing) {
    // Covers no guard at all, the edge of the comparison, and a guard that stops each roll.
    for (const int guard : {0, 1, 99}) {
        SCOPED_TRACE(guard);
        std::set<int> rollsSeen;
        for (int seed = 1; seed <= 400; ++seed) {
            StatusC& s = character("Pet");
            s.hiddenStatus.autoGuard = guard;
            Random::seed(seed);
            // Peeks at the roll the hit is going to make; seeding again below hands the same
            // number to OnDamage.
            const int roll = Random::range(0, 100);
            rollsSeen.insert(roll);
            Random::seed(seed);
            const std::string answer = s.OnDamage(20, 0);
            // The test for a guard above 0 matters for a roll of 0, which would otherwise pass as
            // 0 <= 0.
            const bool guarded = guard > 0 && roll <= guard;
            EXPECT_EQ(answer, guarded ? "Guard" : "20") << "roll " << roll;
            EXPECT_EQ(s.health, guarded ? 100 : 80);
            destroy(s.gameObject());
        }
        // At a guard of 1, a roll of 1 is blocked and a roll of 2 is not. Unless both turn up
        // among the 400 seeds, a wrong comparison at that edge could go unnoticed.
        if (guard == 1) {
            ASSERT_TRUE(rollsSeen.count(1) && rollsSeen.count(2)) << "the seeds must reach the edge rolls";
        }
        frames();
    }
}

// The table has five elements, so 7 lies outside it. The hit is scaled at 100 percent, giving 12
// for 12, and the log names the bad index.
TEST_F(Damage, AnElementOutsideTheTableCountsNeutralAndIsReported) {
    StatusC& s = character("Pet");
    EXPECT_EQ(s.OnDamage(12, 7), "12");
    EXPECT_TRUE(Log::contains("element 7"));
}

TEST_F(Damage, HealCapsAtTheMaximaAndLeavesDeathAlone) {
    StatusC& s = character("Pet", "Untagged", 50);
    s.maxMana = 40;
    s.mana = 40.0f;
    s.Heal(10, 10);
    EXPECT_EQ(s.health, 50);
    EXPECT_FLOAT_EQ(s.mana, 40.0f);

    s.health = 20;
    s.mana = 12.5f;
    // Each pool is capped on its own: health rises normally from 20 to 25, while mana stops at its
    // maximum of 40 instead of 1012.5.
    s.Heal(5, 1000);
    EXPECT_EQ(s.health, 25);
    EXPECT_FLOAT_EQ(s.mana, 40.0f);

    // Health goes from 25 to -5 and mana from 40 to -10, because the cap works upwards only.
    s.Heal(-30, -50);  // nothing stops a negative heal at zero
    EXPECT_EQ(s.health, -5);
    EXPECT_FLOAT_EQ(s.mana, -10.0f);

    s.dead = true;
    // Health climbs from -5 to the cap of 50, yet the dead flag stays: healing is not a revive.
    s.Heal(100, 0);
    EXPECT_TRUE(s.dead);
    EXPECT_EQ(s.health, 50);
}

// The attack totals are base, buff and weapon added up: 5 + 2 + 3 = 10 and 1 + 4 + 6 = 11. addDef
// is an input rather than a total, so it keeps its 9. Resistances add the character's own and the
// equipment's, 30 + 25 = 55.
TEST_F(Damage, CalculateStatusSumsTotalsAndOnlyCapsThePools) {
    StatusC& s = character("Pet", "Untagged", 80);
    s.atk = 5;
    s.buffAtk = 2;
    s.weaponAtk = 3;
    s.matk = 1;
    s.buffMatk = 4;
    s.weaponMatk = 6;
    s.addDef = 9;
    s.statusResist.stunResist = 30;
    s.eqResist.stunResist = 25;
    s.eqResist.poisonResist = 100;
    s.health = 200;
    s.maxMana = 60;
    s.mana = 60.5f;
    s.CalculateStatus();
    EXPECT_EQ(s.addAtk, 10);
    EXPECT_EQ(s.addMatk, 11);
    EXPECT_EQ(s.addDef, 9);
    EXPECT_EQ(s.totalResist.stunResist, 55);
    EXPECT_EQ(s.totalResist.poisonResist, 100);
    EXPECT_EQ(s.health, 80);
    EXPECT_FLOAT_EQ(s.mana, 60.0f);

    // Pools below their maxima must stay as they are; recalculating does not refill them.
    s.health = 10;
    s.mana = 3.0f;
    s.CalculateStatus();
    EXPECT_EQ(s.health, 10);
    EXPECT_FLOAT_EQ(s.mana, 3.0f);
}

// The controller and the player exist before the first frame, in which the boar starts, looks them
// up and works out its totals, 4 + 2 = 6.
TEST_F(Damage, StartingFindsTheQuestControllerThePredatorAndThePlayer) {
    auto& quest = questController();
    StatusC& wolf = playerAnimal(&quest);
    StatusC& boar = character("Boar", "Enemy");
    boar.atk = 4;
    boar.weaponAtk = 2;
    frames();
    EXPECT_EQ(boar.addAtk, 6);
    EXPECT_EQ(boar.Quest.get(), &quest);
    EXPECT_EQ(boar.manager.get(), wolf.gameObject().getComponent<player::GamePlay>());
    EXPECT_EQ(boar.player.get(), &wolf.gameObject());
}

// Scene files and scripts reach the element table and the single records through the
// description: a resistance is a list of exactly one record.
TEST_F(Damage, TheRecordsAreReachedThroughTheDescription) {
    StatusC& s = character("Pet");
    FieldList fields;
    s.describe(fields);
    // Finds a named field inside record i of a list, or null when the list is missing, is not a
    // list of records or is too short. The record's description is static so that the returned
    // pointer outlives the call; the next call replaces it, so use each result before asking for
    // another.
    const auto recordField = [&fields](const char* list, const std::size_t i, const char* name) -> const Field* {
        const Field* f = fields.find(list);
        if (!f || f->kind != FieldKind::Records || i >= f->listSize(f->value)) return nullptr;
        static FieldList record;
        record = FieldList();
        f->describeRecord(record, f->value, i);
        return record.find(name);
    };
    ASSERT_EQ(fields.find("elementEffective")->listSize(&s.elementEffective), 5u);
    *static_cast<int*>(recordField("elementEffective", 2, "effective")->value) = 0;
    EXPECT_EQ(s.elementEffective[2].effective, 0);
    // The three resistances are single structs shown as lists, so a resize to 3 has to leave the
    // size at 1.
    for (const char* resist : {"statusResist", "eqResist", "totalResist"}) {
        const Field* f = fields.find(resist);
        ASSERT_TRUE(f) << resist;
        EXPECT_EQ(f->listSize(f->value), 1u);
        f->listResize(f->value, 3);  // a record that always exists stays one
        EXPECT_EQ(f->listSize(f->value), 1u);
    }
    *static_cast<int*>(recordField("eqResist", 0, "stunResist")->value) = 40;
    *static_cast<int*>(recordField("hiddenStatus", 0, "autoGuard")->value) = 7;
    // Writing the equipment's resistance must not reach the character's own; the two are separate
    // records.
    EXPECT_EQ(s.eqResist.stunResist, 40);
    EXPECT_EQ(s.statusResist.stunResist, 0);
    EXPECT_EQ(s.hiddenStatus.autoGuard, 7);
    EXPECT_EQ(fields.find("mana")->kind, FieldKind::Float);
}

}  // namespace
}  // namespace apex::test
