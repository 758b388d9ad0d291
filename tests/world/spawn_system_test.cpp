/*
 * Drives the spawner through simulated time and checks how many copies it makes, where they stand
 * and what they are built from. A pass waits one spawnDelay before each copy, draws a template, a
 * distance and an angle, and ends when its count or the population cap is reached. Deaths, and
 * copies leaving the trigger sphere, ask for a new pass, and isSpawning keeps such requests from
 * stacking. Templates come from the quest controller, from the free roam activator's list, or
 * straight from the test. The tests rely on the 0.5 s delay, so their waits are chosen to fall
 * between two spawns.
 */
#include <cmath>

#include "SpawnWorld.h"

using namespace apex;
using namespace apex::test;
using world::SpawnSystem;

namespace {

// Height is left out because the ring is horizontal while y follows the terrain.
float ringDistance(const GameObject& o, const glm::vec3& centre) {
    const glm::vec3 p = o.transform().position();
    return std::hypot(p.x - centre.x, p.z - centre.z);
}

}  // namespace

TEST_F(SpawnWorld, AFreeRoamPassSpawnsTenCopiesOverFiveSecondsOnTheRingAtTheTerrainsHeight) {
    auto& quest = questController(true);
    GameObject& wolf = hiddenTemplate("Wolf", 2.0f);
    freeMode(quest, {&wolf});
    SpawnSystem& system = spawner();
    system.spawnHeightOffset = 0.25f;
    const glm::vec3 centre = system.transform().position();

    // This stops just short of the first delay of 0.5 s, and the 0.1 s further down crosses it.
    // The last wait ends at 5.05 s, just after the tenth copy.
    seconds(0.45);
    EXPECT_TRUE(system.isSpawning);
    EXPECT_TRUE(pooled().empty()) << "the first copy comes after one spawnDelay";
    ASSERT_EQ(system.enemyPrefab.size(), 1u) << "free roam's templates are the activator's list";
    EXPECT_EQ(system.ExtraEnemies, 0);
    EXPECT_EQ(system.enemyHeight, std::vector<float>{2.0f});
    EXPECT_EQ(system.length, 1);
    seconds(0.1);
    EXPECT_EQ(pooled().size(), 1u);
    seconds(4.5);
    ASSERT_EQ(pooled().size(), 10u);
    EXPECT_FALSE(system.isSpawning);
    for (const GameObject* copy : pooled()) {
        EXPECT_EQ(copy->name(), "Wolf_Pooled");
        EXPECT_TRUE(copy->activeInHierarchy()) << "a hidden template gives a shown copy";
        const float d = ringDistance(*copy, centre);
        EXPECT_GE(d, 20.0f - 1e-3f);
        EXPECT_LE(d, 30.0f + 1e-3f);
        const glm::vec3 p = copy->transform().position();
        EXPECT_NEAR(p.y, groundHeight(p.x, p.z) + 1.0f + 0.25f, 1e-2f) << "on the snow, half a capsule up";
    }
    EXPECT_FALSE(wolf.activeSelf()) << "the template itself stays hidden";
}

// The cap is 10 in free roam and 10 plus ExtraEnemies in a quest. Three kills give 5 extra, so the
// cap is 15 but one pass still stops at 10 copies. No kills give 2 extra, so the cap is 12 and
// five placed enemies leave 7. With four placed and three of them dead, one counts and 9 are made.
TEST_F(SpawnWorld, TheTaggedPopulationCapsAPassAndOnlyLivingEnemiesCount) {
    const struct {
        const char* what;
        bool freeRoam;
        int killsAsked, placed, placedDead, expectedCopies, expectedExtra;
    } cases[] = {
        {"free roam, empty world", true, 0, 0, 0, 10, 0},
        {"a quest asking 3 kills: cap 15, a pass still 10", false, 3, 0, 0, 10, 5},
        {"four placed enemies leave room for six", true, 0, 4, 0, 6, 0},
        {"dead placed enemies are not counted", true, 0, 4, 3, 9, 0},
        {"a quest without kills: cap 12, five placed leave room for seven", false, 0, 5, 0, 7, 2},
    };
    for (const auto& c : cases) {
        // Each case needs a world of its own, so the fixture's set-up and tear-down are also
        // called by hand around it.
        SetUp();
        auto& quest = questController(c.freeRoam, c.killsAsked);
        GameObject& wolf = hiddenTemplate("Wolf");
        if (c.freeRoam) freeMode(quest, {&wolf});
        else quest.Enemies.emplace_back(wolf);
        // The placed enemies exist before the spawner is created, so its first census already
        // finds them.
        for (int i = 0; i < c.placed; ++i) {
            GameObject* placed = engine->instantiate(enemyPrefab("Bear"), glm::vec3(10.0f, 5.0f, 5.0f + i), glm::quat(1, 0, 0, 0));
            if (i < c.placedDead) placed->getComponent<combat::StatusC>()->dead = true;
        }
        SpawnSystem& system = spawner();
        // Ten copies take 5 s, so after 8 s the number is final and not that of a pass still
        // running.
        seconds(8.0);
        EXPECT_EQ(static_cast<int>(pooled().size()), c.expectedCopies) << c.what;
        EXPECT_EQ(system.ExtraEnemies, c.expectedExtra) << c.what;
        EXPECT_FALSE(system.isSpawning) << c.what;
        TearDown();
    }
}

TEST_F(SpawnWorld, KillingTheWholePopulationAtOnceBringsAFullPopulationBack) {
    auto& quest = questController(true);
    GameObject& wolf = hiddenTemplate("Wolf");
    freeMode(quest, {&wolf});
    SpawnSystem& system = spawner();
    seconds(5.2);
    ASSERT_EQ(living(), 10);

    // Every death asks for a top-up; the first one starts the pass, the rest find it running.
    for (GameObject* enemy : pooled()) enemy->getComponent<combat::StatusC>()->takePhysicalDamage(10000, 0);
    EXPECT_TRUE(system.isSpawning);
    EXPECT_EQ(living(), 0);
    // The wait is only just longer than a full pass of ten. If the bodies still lying about were
    // counted, the pass would end early and leave fewer than 10 alive.
    seconds(5.2);
    EXPECT_EQ(living(), 10) << "the dying bodies must not fill the census";
    EXPECT_FALSE(system.isSpawning);

    system.CheckEnemiesLeft();
    EXPECT_FALSE(system.isSpawning) << "a full population starts no pass";
}

TEST_F(SpawnWorld, CheckEnemiesLeftWhileAPassRunsDoesNothingButIncreaseWaveOverlaps) {
    questController(true);
    SpawnSystem& system = spawner();
    GameObject& wolf = hiddenTemplate("Wolf");
    system.enemyPrefab.emplace_back(wolf);
    system.maxEnemies = 3;
    seconds(0.1);
    const std::size_t routines = system.routineCount();
    // The pass from the start is still in its first delay, so this call must return without adding
    // a routine. IncreaseWave below adds one regardless.
    system.CheckEnemiesLeft();
    EXPECT_EQ(system.routineCount(), routines);
    system.IncreaseWave();
    EXPECT_EQ(system.curWave, 2);
    EXPECT_EQ(system.routineCount(), routines + 1);
    // The passes run about 0.1 s apart: copies come at roughly 0.5 and 0.6 s, then 1.0 s, where
    // the first pass sees 3 and stops. The second is already waiting and makes the fourth at 1.1 s
    // before it looks at the cap.
    seconds(3.0);
    EXPECT_EQ(pooled().size(), 4u) << "each pass checks the cap after its own spawn: the overlap overshoots by one";
    EXPECT_FALSE(system.isSpawning);
}

TEST_F(SpawnWorld, ASpawnerHiddenDuringAPassTopsUpAgainOnceShown) {
    questController(true);
    SpawnSystem& system = spawner();
    system.enemyPrefab.emplace_back(hiddenTemplate("Wolf"));
    seconds(1.2);
    // Hiding the spawner cuts the pass off after its copies at 0.5 and 1.0 s, so the count stays
    // at 2 while it is hidden.
    system.gameObject().setActive(false);
    seconds(1.0);
    EXPECT_EQ(pooled().size(), 2u);
    system.gameObject().setActive(true);
    // If isSpawning were still set from the interrupted pass, this call would do nothing and no
    // copy would come again. The eight missing copies need 4 s of the 5 s below.
    system.CheckEnemiesLeft();
    EXPECT_TRUE(system.isSpawning);
    seconds(5.0);
    EXPECT_EQ(pooled().size(), 10u);
}

TEST_F(SpawnWorld, FindSpawnPointPutsEachAngleOnTheRing) {
    SpawnSystem& system = spawner({10.0f, 0.0f, 5.0f});
    // The heights are filled in by hand and no time passes, so FindSpawnPoint is tested alone.
    // Angle 90 at 20 m around (10, 0, 5) gives x = 10, z = 5 + 20 = 25 and y = 2 / 2 + 0.5 = 1.5.
    // Index 7 has no height, which leaves y at the offset, 0.5.
    system.enemyHeight = {2.0f, 3.0f};
    system.spawnHeightOffset = 0.5f;
    system.useTerrain = false;
    const struct {
        int angle, x;
        glm::vec3 expected;
    } cases[] = {
        {0, 0, {30.0f, 1.5f, 5.0f}},
        {90, 0, {10.0f, 1.5f, 25.0f}},
        {180, 1, {-10.0f, 2.0f, 5.0f}},
        {270, 1, {10.0f, 2.0f, -15.0f}},
        {358, 0, {10.0f + 20.0f * std::cos(358.0f * 3.1415927f / 180.0f), 1.5f,
                  5.0f + 20.0f * std::sin(358.0f * 3.1415927f / 180.0f)}},
        {45, 7, {10.0f + 20.0f * std::cos(3.1415927f / 4.0f), 0.5f, 5.0f + 20.0f * std::sin(3.1415927f / 4.0f)}},
    };
    for (const auto& c : cases) {
        const glm::vec3 p = system.FindSpawnPoint(20.0f, c.angle, c.x);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f) << c.angle;
        EXPECT_NEAR(p.y, c.expected.y, 1e-3f) << c.angle << " template " << c.x;
        EXPECT_NEAR(p.z, c.expected.z, 1e-3f) << c.angle;
        // The point is returned and also kept in the spawnPoint field, and the two must agree.
        EXPECT_EQ(system.spawnPoint, p);
    }
    system.useTerrain = true;
    const glm::vec3 p = system.FindSpawnPoint(20.0f, 0, 0);
    // With terrain, the ground under the point itself is used: angle 0 puts it at x = 30, z = 5,
    // and 1.0 + 0.5 is added to the height there.
    EXPECT_NEAR(p.y, groundHeight(30.0f, 5.0f) + 1.5f, 1e-2f);
}

TEST_F(SpawnWorld, TheDrawsGoTemplateDistanceAngleAndTheAngleStopsAt358) {
    questController(true);
    SpawnSystem& system = spawner({0.0f, 0.0f, 0.0f});
    system.useTerrain = false;
    system.maxEnemies = 2;
    system.enemyPrefab = {hiddenTemplate("Wolf", 2.0f), hiddenTemplate("Bear", 4.0f)};
    // Second template, 25 m, 90 degrees; then the first, 20 m, an angle past the top.
    for (const double d : {1.0, 25.0, 90.0, 0.0, 20.0, 400.0}) Random::gameplay().force(d);
    seconds(1.1);
    const auto copies = pooled();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->name(), "Bear_Pooled");
    const glm::vec3 a = copies[0]->transform().position();
    EXPECT_NEAR(a.x, 0.0f, 1e-3f);
    EXPECT_NEAR(a.y, 2.0f, 1e-3f);
    EXPECT_NEAR(a.z, 25.0f, 1e-3f);
    EXPECT_EQ(copies[1]->name(), "Wolf_Pooled");
    const glm::vec3 b = copies[1]->transform().position();
    // The forced 400 is held at 358 and not wrapped round to 40.
    EXPECT_NEAR(b.x, 20.0f * std::cos(358.0f * 3.1415927f / 180.0f), 1e-3f);
    EXPECT_NEAR(b.z, 20.0f * std::sin(358.0f * 3.1415927f / 180.0f), 1e-3f);
}

TEST_F(SpawnWorld, CopiesComeFromThePrefabNeverFromAWoundedTemplate) {
    questController(true);
    SpawnSystem& system = spawner();
    GameObject& wolf = hiddenTemplate("Wolf");
    wolf.setActive(true);  // woken, then fighting and dying
    auto* status = wolf.getComponent<combat::StatusC>();
    // A copy cloned from this object would arrive with no health and marked dead, which is what
    // the checks on the new copy rule out.
    status->health = 0;
    status->dead = true;
    system.enemyPrefab.emplace_back(wolf);
    system.maxEnemies = 1;
    seconds(0.6);
    const auto copies = pooled();
    ASSERT_EQ(copies.size(), 1u);
    const auto* fresh = copies[0]->getComponent<combat::StatusC>();
    EXPECT_EQ(fresh->health, 100);
    EXPECT_FALSE(fresh->dead);
    EXPECT_EQ(copies[0]->prefab(), wolf.prefab());
}

// A woken hunter that fell is gone from the list, but what it was built from is not: a
// template built from a prefab goes on being made from it (free roam would otherwise run
// out of hunters), while one made without a prefab has nothing left to copy.
TEST_F(SpawnWorld, ADestroyedTemplateIsMadeFromItsPrefabOrPassedOverAndEachKeepsItsHeight) {
    questController(true);
    SpawnSystem& system = spawner();
    // Built by hand, so it has no prefab to fall back on once it is destroyed, unlike the bear and
    // the fox.
    GameObject& wolf = GameObject::create("Wolf");
    wolf.setTag("Enemy");
    wolf.addComponent<CharacterController>().height = 2.0f;
    wolf.setActive(false);
    GameObject& bear = hiddenTemplate("Bear", 4.0f);
    GameObject& fox = hiddenTemplate("Fox", 1.0f);
    system.enemyPrefab = {wolf, bear, fox};
    system.maxEnemies = 12;
    // The heights are read while all three templates still exist. Destroying them earlier would
    // leave nothing to measure.
    seconds(0.1);
    ASSERT_EQ(system.enemyHeight, (std::vector<float>{2.0f, 4.0f, 1.0f}));
    destroy(wolf);
    destroy(fox);
    seconds(6.5);
    const auto copies = pooled();
    ASSERT_EQ(copies.size(), 12u);
    int foxes = 0;
    // Heights must stay paired with their slots. If the list closed up once the wolf was gone, the
    // bear would take the wolf's or the fox's height and stand at 1.0 or 0.5 instead of 2.0.
    for (const GameObject* copy : copies) {
        EXPECT_NE(copy->name(), "Wolf_Pooled");
        const float half = copy->name() == "Fox_Pooled" ? 0.5f : 2.0f;
        foxes += copy->name() == "Fox_Pooled" ? 1 : 0;
        const glm::vec3 p = copy->transform().position();
        EXPECT_NEAR(p.y, groundHeight(p.x, p.z) + half, 1e-2f) << copy->name() << ": its own half capsule";
    }
    EXPECT_GT(foxes, 0) << "the fallen fox's prefab still makes foxes";
}

// Each case breaks the search for templates at a different step. The pass must still keep
// isSpawning set for its usual ten waits: it is running at 2 s and over by 5.5 s.
TEST_F(SpawnWorld, WithoutTemplatesAPassRunsItsWaitsAndSpawnsNothing) {
    const struct {
        const char* what;
        bool withQuestController, freeRoam, withFreeMode, withActivator;
    } cases[] = {
        {"no quest controller", false, false, false, false},
        {"free roam without FreeMode", true, true, false, false},
        {"FreeMode without an activator", true, true, true, false},
        {"an activator with an empty list", true, true, true, true},
        {"a quest index past the list", true, false, false, false},
    };
    for (const auto& c : cases) {
        SetUp();
        if (c.withQuestController) {
            auto& quest = questController(c.freeRoam);
            // In the quest case no enemies are listed, so index 5 points past the end. The free
            // roam cases get their templates from FreeMode instead.
            quest.currentQuest = 5;
            if (c.withFreeMode) {
                if (c.withActivator) freeMode(quest, {});
                else quest.FreeMode = GameObject::create("FreeMode");
            }
        }
        SpawnSystem& system = spawner();
        seconds(2.0);
        EXPECT_TRUE(system.isSpawning) << c.what;
        seconds(3.5);
        EXPECT_FALSE(system.isSpawning) << c.what;
        EXPECT_TRUE(pooled().empty()) << c.what;
        EXPECT_TRUE(system.enemyHeight.empty()) << c.what;
        TearDown();
    }
}

TEST_F(SpawnWorld, ThePooledCopyThatLeavesTheSphereIsReplacedAndOthersAreLeftAlone) {
    questController(true);
    SpawnSystem& system = spawner({0.0f, 0.0f, 0.0f}, 35.0f);
    system.useTerrain = false;
    system.enemyPrefab.emplace_back(hiddenTemplate("Wolf"));
    system.maxEnemies = 2;
    GameObject* placed = engine->instantiate(enemyPrefab("Bear"), glm::vec3(5.0f, 1.0f, 0.0f), glm::quat(1, 0, 0, 0));
    seconds(1.2);
    ASSERT_EQ(pooled().size(), 1u) << "the placed bear and one copy fill the cap of 2";

    // The bear has the enemy tag but did not come from the spawner, so leaving the sphere must
    // neither remove it nor start a pass.
    placed->transform().setPosition({200.0f, 1.0f, 0.0f});
    seconds(1.0);
    EXPECT_FALSE(placed->destroyQueued());
    EXPECT_NE(engine->find("Bear"), nullptr) << "a placed enemy that strays is not removed";
    EXPECT_EQ(pooled().size(), 1u) << "and brings no new copy";

    // The bear goes back inside first, so that the copy is the only one astray in the next part.
    placed->transform().setPosition({5.0f, 1.0f, 0.0f});
    // The copy is about to be destroyed. A handle turns empty when that happens, whereas a plain
    // pointer could not be tested afterwards.
    const Handle<GameObject> strayed(pooled().front());
    strayed->transform().setPosition({200.0f, 1.0f, 0.0f});
    seconds(0.1);
    EXPECT_FALSE(strayed) << "a copy that leaves the sphere is removed at once";
    EXPECT_TRUE(system.isSpawning);
    // Together with the 0.1 s above this makes 0.7 s, enough for one spawnDelay and one new copy.
    seconds(0.6);
    EXPECT_EQ(pooled().size(), 1u) << "and replaced";
}

TEST_F(SpawnWorld, TheSphereDropsOtherCollidersOnceAndForgetsThemWithTheirColliders) {
    questController(true);
    SpawnSystem& system = spawner({0.0f, 0.0f, 0.0f}, 35.0f);
    // A cap of 0 and no templates keep the spawner from adding bodies, so the pairs counted below
    // concern the deer and the wolf alone.
    system.maxEnemies = 0;
    PhysicsWorld& physics = PhysicsWorld::get();
    GameObject& deer = GameObject::create("Deer");
    deer.transform().setPosition({3.0f, 6.0f, 0.0f});
    auto& capsule = deer.addComponent<CharacterController>();
    GameObject& wolf = GameObject::create("Wolf");
    wolf.setTag("Enemy");
    wolf.transform().setPosition({-3.0f, 6.0f, 0.0f});
    wolf.addComponent<CharacterController>();
    seconds(0.2);
    // The untagged deer is of no interest to the sphere, so the pair is ignored from then on. The
    // wolf's pair must stay live, since an ignored enemy could leave the sphere unnoticed.
    EXPECT_TRUE(physics.isIgnoring(*system.destroyer, capsule));
    EXPECT_EQ(physics.ignoredPairCount(), 1u) << "an enemy stays reported";

    destroy(deer);
    seconds(0.1);
    // The ignored pair must go with the deer's collider, or pairs would pile up as animals come
    // and go.
    EXPECT_EQ(physics.ignoredPairCount(), 0u);
}
