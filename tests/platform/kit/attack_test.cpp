/*
 * These tests pin the combat rules first as plain functions and then through whole frames of the
 * engine. The table tests call the combat functions directly with inputs that have one right
 * answer. The scene tests put characters carrying a StatusDouble around an attack, run some frames
 * and compare the calls each double wrote down. An attack gets its damage and tag before the first
 * frame runs, and each target then answers with a text that feeds the pop-up and the drain.
 */
#include <gtest/gtest.h>

#include <climits>

#include "KitScene.h"

using namespace apex;
using namespace apex::test;

TEST(AttackRules, AmountIsSpreadTimesHandedValuePlusBase) {
    // With an empty base range and no variance the draws have one outcome each.
    const struct {
        // The upper end of the base range is left out unless both ends are equal, in which case
        // that one value is used. A negative handed value goes through unclamped: -30 + 5 gives
        // -25. A sum past INT_MAX stops there.
        int handed, minDamage, maxDamage, variance, expected;
    } fixed[] = {
        {10, 5, 5, 0, 15},
        {10, 5, 6, 0, 15},   // [5, 6) holds only 5
        {0, 0, 0, 0, 0},
        {-30, 5, 5, 0, -25},
        {INT_MAX, 10, 10, 0, INT_MAX},  // never wraps round into a heal
    };
    for (const auto& c : fixed)
        EXPECT_EQ(combat::rollAmount(c.handed, c.minDamage, c.maxDamage, c.variance), c.expected) << c.handed;

    // Base from [5, 10), spread from [85, 115): 85 * 25 / 100 = 21 up to 114 * 29 / 100 = 33.
    Random::seed(3);
    // Only a base of 9 with a spread of 114 reaches 33, because 113 * 29 / 100 is already 32. That
    // is one pair in 5 * 30 = 150, so 5000 draws leave ample room to meet both ends.
    int low = INT_MAX, high = INT_MIN;
    for (int i = 0; i < 5000; ++i) {
        const int a = combat::rollAmount(20, 5, 10, 15);
        low = std::min(low, a);
        high = std::max(high, a);
    }
    EXPECT_EQ(low, 21);
    EXPECT_EQ(high, 33);
}

// Hurting is not symmetric between tags: an enemy's attack reaches both the player and allies,
// while a player's attack reaches enemies only. An untagged target is spared, and an empty shooter
// tag hurts nobody.
TEST(AttackRules, ShooterTagsDecideWhoIsHurt) {
    const struct {
        const char* shooter;
        const char* target;
        bool hurt;
    } cases[] = {
        {"Player", "Enemy", true}, {"Player", "Player", false}, {"Player", "Ally", false},
        {"Enemy", "Player", true}, {"Enemy", "Ally", true},     {"Enemy", "Enemy", false},
        {"Enemy", "Untagged", false}, {"", "Enemy", false},
    };
    for (const auto& c : cases) EXPECT_EQ(combat::hurts(c.shooter, c.target), c.hurt) << c.shooter << " " << c.target;
}

// The whole text has to be digits for a hit to count as damage. A trailing letter or a leading
// space gives no value, just as the words for a failed hit do.
TEST(AttackRules, DrainReadsTheHitTextAndHealsAtLeastOne) {
    const struct {
        const char* text;
        std::optional<int> taken;
    } texts[] = {{"12", 12}, {"1", 1}, {"Evaded", {}}, {"Guard", {}}, {"Invulnerable", {}}, {"", {}}, {"12a", {}},
                 {" 3", {}}};
    for (const auto& t : texts) EXPECT_EQ(combat::damageTaken(t.text), t.taken) << t.text;
    // The heal is damage * drain / 100, raised to 1 when the division yields 0: 3 * 33 / 100 is 0
    // but heals 1. A drain of 0 still heals nothing, and INT_MAX at 200 percent is held at
    // INT_MAX.
    const struct {
        int damage, drain, heal;
    } drains[] = {{10, 0, 0}, {10, 50, 5}, {1, 50, 1}, {3, 33, 1}, {200, 10, 20}, {INT_MAX, 200, INT_MAX}};
    for (const auto& d : drains) EXPECT_EQ(combat::drainHeal(d.damage, d.drain), d.heal) << d.damage << " " << d.drain;
}

// GoogleTest builds a new fixture for each test, so the engine exists before the body creates its
// objects and no scene carries over into the next test.
class AttackScene : public ::testing::Test {
protected:
    // An attack volume of radius 1.5 at the origin, handed a physical attack of 10.
    AttackStatus& spawnAttack(const std::string& tag, GameObject* owner, const glm::vec3& at = glm::vec3(0.0f)) {
        auto& o = GameObject::create("Bite");
        o.transform().setPosition(at);
        auto& sphere = o.addComponent<SphereCollider>();
        sphere.radius = 1.5f;
        sphere.isTrigger = true;
        auto& attack = o.addComponent<AttackStatus>();
        // The range and variance must be fixed before setting(), which works out the total at
        // once: 10 + 5 = 15 for a physical attack, 40 + 5 = 45 for a magic one.
        attack.minDamage = attack.maxDamage = 5;
        attack.variance = 0;
        attack.setting(10, 40, tag, owner);
        return attack;
    }

    Engine engine;
};

TEST_F(AttackScene, EachTargetIsHitOnceWhileTheAttackLastsAndThePopupShowsTheAnswer) {
    // The pop-up count at the end reads the shared log, so lines left by earlier tests have to go
    // first.
    Log::clear();
    StatusDouble& hare = makeCharacter("Hare", "Enemy", {1.0f, 0.0f, 0.0f});
    StatusDouble& other = makeCharacter("Fox", "Enemy", {6.0f, 0.0f, 0.0f});
    StatusDouble& friendOf = makeCharacter("Cub", "Ally", {-1.0f, 0.0f, 0.0f});
    // The shooter stands inside the volume, one unit from its centre, so it is its tag and not its
    // distance that keeps it unhurt.
    StatusDouble& player = makeCharacter("Player", "Player", {0.0f, 0.0f, 1.0f});
    AttackStatus& bite = spawnAttack("Player", &player.gameObject());
    EXPECT_EQ(bite.totalDamage, 15);
    engine.runFrames(30);
    EXPECT_EQ(hare.calls, std::vector<std::string>{"physical 15 0"});
    EXPECT_TRUE(friendOf.calls.empty());
    EXPECT_TRUE(player.calls.empty());
    // The fox walks into the volume later: it is hit once too.
    other.transform().setPosition({0.5f, 0.0f, -0.5f});
    engine.runFrames(30);
    EXPECT_EQ(other.calls.size(), 1u);
    EXPECT_EQ(hare.calls.size(), 1u);
    // One pop-up comes from the hare and one from the fox, both showing the double's default
    // answer.
    EXPECT_EQ(logLinesWith("Pop-up \"7\" at frame"), 2);
}

TEST_F(AttackScene, EnemyShotsHurtThePlayerAndTheClanWithTheMagicValue) {
    StatusDouble& player = makeCharacter("Player", "Player", {1.0f, 0.0f, 0.0f});
    StatusDouble& cub = makeCharacter("Cub", "Ally", {-1.0f, 0.0f, 0.0f});
    StatusDouble& wolf = makeCharacter("Wolf", "Enemy", {0.0f, 0.0f, 1.0f});
    AttackStatus& shot = spawnAttack("Enemy", &wolf.gameObject());
    shot.attackType = AttackType::Magic;
    shot.element = 2;
    // The helper already rolled a physical total, so setting() runs again after the type changes.
    // No frame has passed yet, so the first total of 15 never reaches a target.
    shot.setting(10, 40, "Enemy", &wolf.gameObject());
    engine.runFrames(5);
    EXPECT_EQ(player.calls, std::vector<std::string>{"magic 45 2"});
    EXPECT_EQ(cub.calls, std::vector<std::string>{"magic 45 2"});
    EXPECT_TRUE(wolf.calls.empty());
}

// The boar's answer of 10 at 50 percent heals 5. The bear is hit as well, but its answer is not a
// number and adds no second heal.
TEST_F(AttackScene, DrainHealsTheShooterOnlyForHitsThatTookHealth) {
    StatusDouble& player = makeCharacter("Player", "Player", {0.0f, 0.0f, 5.0f});
    StatusDouble& boar = makeCharacter("Boar", "Enemy", {1.0f, 0.0f, 0.0f});
    StatusDouble& guard = makeCharacter("Bear", "Enemy", {-1.0f, 0.0f, 0.0f});
    boar.answer = "10";
    guard.answer = "Guard";
    spawnAttack("Player", &player.gameObject()).drain = 50;
    engine.runFrames(5);
    EXPECT_EQ(player.calls, std::vector<std::string>{"heal 5 0"});
}

TEST_F(AttackScene, AFlinchingHitPushesTheTargetAwayAndAStatusRollCanAfflictIt) {
    StatusDouble& boar = makeCharacter("Boar", "Enemy", {1.0f, 0.0f, 0.0f});
    // With no owner the push is measured from the attack itself: the boar stands at +X of the
    // origin, so the direction is close to (1, 0, 0).
    AttackStatus& bite = spawnAttack("Player", nullptr);
    bite.flinch = true;
    auto& poison = bite.gameObject().addComponent<StatusInflict>();
    poison.statusId = 0;
    poison.duration = 3.0f;
    // A chance of 100 makes the roll certain. The expected list also fixes the order, damage
    // before status.
    poison.chance = 100;
    engine.runFrames(5);
    ASSERT_EQ(boar.flinches.size(), 1u);
    EXPECT_NEAR(boar.flinches[0].x, 1.0f, 1e-4f);
    EXPECT_EQ(boar.calls, (std::vector<std::string>{"physical 15 0", "status 0 3"}));
}

TEST_F(AttackScene, AreaSkillsHitEveryoneInReachOnceAndHealingSkillsMendTheCaster) {
    StatusDouble& near1 = makeCharacter("Boar", "Enemy", {2.0f, 0.0f, 0.0f});
    StatusDouble& near2 = makeCharacter("Deer", "Enemy", {0.0f, 0.0f, -3.0f});
    StatusDouble& far = makeCharacter("Bear", "Enemy", {9.0f, 0.0f, 0.0f});
    StatusDouble& caster = makeCharacter("Player", "Player", {0.0f, 0.0f, 0.0f});
    auto& roar = GameObject::create("Roar");
    // This skill has no collider; AreaDamage finds the targets by its radius of 4, which takes in
    // distances 2 and 3 but not 9.
    roar.addComponent<AttackStatus>().setting(10, 0, "Player", &caster.gameObject());
    auto& area = roar.addComponent<AreaDamage>();
    area.radius = 4.0f;
    auto& mend = roar.addComponent<HealSkill>();
    mend.health = 30;
    mend.buffId = 3;
    mend.buffDuration = 8.0f;
    mend.buffAmount = 4;
    engine.runFrames(3);
    EXPECT_EQ(near1.calls.size(), 1u);
    EXPECT_EQ(near2.calls.size(), 1u);
    EXPECT_TRUE(far.calls.empty());
    EXPECT_EQ(area.strike(), 0);  // already hit: a second strike of the same skill hurts nobody
    EXPECT_EQ(caster.calls, (std::vector<std::string>{"heal 30 0", "buff 3 8 4"}));
}

// The ray does not stop at the first body: the boar is reached behind both the wolf and the ally.
// The ally on the line is spared by its tag, the deer by standing five units aside.
TEST_F(AttackScene, TheIceRayFreezesEveryEnemyAlongItForSixTicks) {
    StatusDouble& first = makeCharacter("Wolf", "Enemy", {0.0f, 0.0f, -4.0f});
    StatusDouble& second = makeCharacter("Boar", "Enemy", {0.0f, 0.0f, -9.0f});
    StatusDouble& ally = makeCharacter("Cub", "Ally", {0.0f, 0.0f, -6.0f});
    StatusDouble& aside = makeCharacter("Deer", "Enemy", {5.0f, 0.0f, -5.0f});
    auto& ray = GameObject::create("IceRay");
    ray.addComponent<IceRay>();  // looks along -Z
    engine.runFrames(2);
    EXPECT_EQ(first.calls, std::vector<std::string>{"status 4 6"});
    EXPECT_EQ(second.calls, std::vector<std::string>{"status 4 6"});
    EXPECT_TRUE(ally.calls.empty());
    EXPECT_TRUE(aside.calls.empty());
}

TEST_F(AttackScene, AProjectileGivenItsParentsDamageHitsWithItUnrolled) {
    StatusDouble& boar = makeCharacter("Boar", "Enemy", {0.5f, 0.0f, 0.0f});
    auto& o = GameObject::create("FireBallChild");
    auto& sphere = o.addComponent<SphereCollider>();
    sphere.radius = 1.0f;
    sphere.isTrigger = true;
    auto& child = o.addComponent<AttackStatus>();
    // What a sub-projectile copies from its parent: no setting() of its own.
    child.totalDamage = 42;
    // Without setting(), the tag, type and element are put in by hand, and the total of 42 goes to
    // the target with no base added.
    child.shooterTag = "Player";
    child.attackType = AttackType::Magic;
    child.element = 1;
    engine.runFrames(3);
    EXPECT_EQ(boar.calls, std::vector<std::string>{"magic 42 1"});
}
