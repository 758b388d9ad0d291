/*
 * Drives the game's spawning components on a simulated clock and checks what they wake, copy or
 * remove, and when. The tests set short intervals, run seconds() to just before or just after a
 * due moment, then read counts, poses and handles. Point spawners share a static stop flag, and
 * tests that go through a table rebuild the world with SetUp and TearDown around each row that
 * spawns.
 */
#include "SpawnWorld.h"
#include "world/EnemySpawnerScript.h"
#include "world/RespawnMonsterC.h"
#include "world/spawnEnemy.h"

using namespace apex;
using namespace apex::test;
using world::ActiveEnemyAfterTime;
using world::EnemySpawnerScript;
using world::RespawnMonsterC;
using world::spawnEnemy;

namespace {

// Only objects found by the Enemy tag count. The hidden template carries the same name, and the
// respawn test relies on it being left out: the count is 0 before the spawn and 1 after.
int countNamed(const Engine& engine, const std::string& name) {
    int n = 0;
    for (const GameObject* o : engine.findAllWithTag("Enemy")) n += o->name() == name;
    return n;
}

}  // namespace

// Each call uses up one list entry whether or not it wakes anything, so i counts calls: at a one
// second interval B, the fourth entry, wakes at 4 s and not at 2 s.
TEST_F(SpawnWorld, TheActivatorWakesOneEntryPerIntervalInListOrder) {
    GameObject& a = hiddenTemplate("A");
    GameObject& shown = hiddenTemplate("Shown");
    shown.setActive(true);
    GameObject& b = hiddenTemplate("B");
    GameObject& o = GameObject::create("FreeMode");
    auto& activator = o.addComponent<ActiveEnemyAfterTime>();
    activator.Activetime = 1.0f;
    activator.Enemy = {a, Handle<GameObject>(), shown, b};

    const struct {
        double at;
        int i;
        bool a, b;
    } steps[] = {
        {0.95, 0, false, false},
        {1.05, 1, true, false},
        {2.05, 2, true, false},  // the missing entry uses its call
        {3.05, 3, true, false},  // and so does the one already awake
        {4.05, 4, true, true},
        {9.05, 4, true, true},   // the list is used up; the calls go on and do nothing
    };
    double now = 0.0;
    for (const auto& s : steps) {
        // The table holds absolute times and seconds() takes a duration, so the second row runs
        // 1.05 - 0.95 = 0.1 s. Sampling 0.05 s off a due call keeps frame rounding out of the
        // result.
        seconds(s.at - now);
        now = s.at;
        EXPECT_EQ(activator.i, s.i) << "at " << s.at;
        EXPECT_EQ(a.activeSelf(), s.a) << "at " << s.at;
        EXPECT_EQ(b.activeSelf(), s.b) << "at " << s.at;
    }
    EXPECT_TRUE(activator.isInvoking("Spawn"));
}

TEST_F(SpawnWorld, TheRandomActivatorWakesThreeAtMost) {
    std::vector<GameObject*> hidden;
    GameObject& o = GameObject::create("FreeMode");
    auto& activator = o.addComponent<ActiveEnemyAfterTime>();
    activator.Activetime = 0.5f;
    activator.RandomEnemy = true;
    for (int k = 0; k < 6; ++k) {
        hidden.push_back(&hiddenTemplate("E" + std::to_string(k)));
        activator.Enemy.emplace_back(*hidden.back());
    }
    // Thirty seconds hold about sixty intervals of 0.5 s, so with six candidates the three are a
    // cap and not a lack of time.
    seconds(30.0);
    int awake = 0;
    for (const GameObject* e : hidden) awake += e->activeSelf();
    EXPECT_EQ(awake, 3);
    EXPECT_EQ(activator.i, 3);

    // An empty list is never indexed.
    GameObject& empty = GameObject::create("Empty");
    auto& none = empty.addComponent<ActiveEnemyAfterTime>();
    none.Activetime = 0.5f;
    none.RandomEnemy = true;
    seconds(2.0);
    EXPECT_EQ(none.i, 0);
}

struct PointSpawner {
    spawnEnemy* spawner;
    GameObject* point;
};

TEST_F(SpawnWorld, PointSpawnersShareOneStopFlag) {
    const auto make = [this](const std::string& name, const float every, const int limit) {
        GameObject& o = GameObject::create(name);
        auto& s = o.addComponent<spawnEnemy>();
        s.spawnTime = every;
        s.SpawnLimit = limit;
        GameObject& point = GameObject::create(name + "Point");
        point.transform().setPosition({4.0f, 6.0f, -2.0f});
        point.transform().setRotation(glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 1, 0)));
        s.spawnPoints.emplace_back(point);
        s.enemy.emplace_back(hiddenTemplate(name + "Wolf"));
        return PointSpawner{&s, &point};
    };
    // Over 10.05 s A spawns every second and B every two, giving 10 and 5 with no limit. With
    // limits 3 and 3, A stops both at 3 s, when B has spawned once, at 2 s. With 8 and 2, B stops
    // both at 4 s, after A's fourth spawn.
    const struct {
        const char* what;
        int limitA, limitB, countA, countB;
        bool stopped;
    } cases[] = {
        {"no limit never stops", 0, -1, 10, 5, false},
        {"whichever reaches its limit first stops both", 3, 3, 3, 1, true},
        {"a limit already passed by the other is never matched", 8, 2, 4, 2, true},
    };
    for (const auto& c : cases) {
        // gtest has already run SetUp before the body, so the first pass runs it twice in a row.
        // The pointers in a and b must not be used past this pass's TearDown.
        SetUp();
        const PointSpawner a = make("A", 1.0f, c.limitA);
        const PointSpawner b = make("B", 2.0f, c.limitB);
        seconds(10.05);
        EXPECT_EQ(a.spawner->count, c.countA) << c.what;
        EXPECT_EQ(b.spawner->count, c.countB) << c.what;
        EXPECT_EQ(spawnEnemy::stopEnemy, c.stopped) << c.what;
        ASSERT_FALSE(a.spawner->gameObject().children().empty()) << c.what;
        const GameObject& copy = *a.spawner->gameObject().children().front();
        EXPECT_EQ(copy.transform().position(), a.point->transform().position()) << c.what;
        // A dot product near 1 means the same rotation. The point is turned by 40 degrees, so a
        // copy left unturned would give cos 20, about 0.94, and fail.
        EXPECT_NEAR(glm::dot(copy.transform().rotation(), a.point->transform().rotation()), 1.0f, 1e-4f) << c.what;
        TearDown();
    }

    // A spawner that starts later clears the flag, and the stopped ones spawn again.
    SetUp();
    // A reaches its limit at 1 s and skips its calls at 2 s and 3 s. Late spawns nothing in this
    // time, but its start clears the flag, so A spawns at 4 s. Its count of 2 is then past the
    // limit of 1, and the flag stays clear.
    const PointSpawner a = make("A", 1.0f, 1);
    seconds(3.05);
    ASSERT_TRUE(spawnEnemy::stopEnemy);
    make("Late", 100.0f, 0);
    seconds(1.0);
    EXPECT_FALSE(spawnEnemy::stopEnemy);
    EXPECT_EQ(a.spawner->count, 2);
}

TEST_F(SpawnWorld, InTheInsectQuestsTheCopysCapsuleIsSwitchedOn) {
    const struct {
        int quest;
        const char* tag;
        bool on;
    } cases[] = {{20, "insect", true}, {21, "insect", true}, {19, "insect", false}, {20, "Enemy", false}};
    for (const auto& c : cases) {
        SetUp();
        auto& quest = questController(false);
        quest.currentQuest = c.quest;
        const std::string tag = c.tag;
        // The builder captures the tag by value, so it does not hang on this loop's variables. The
        // capsule starts disabled, so finding it enabled shows the spawner's work.
        const PrefabRef beetle = Prefab::make("Beetle", [tag](GameObject& root) {
            root.setTag(tag);
            GameObject& shell = GameObject::create("Shell");
            shell.setParent(&root);
            shell.addComponent<CapsuleCollider>().setEnabled(false);
        });
        GameObject* templ = engine->instantiate(beetle, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        templ->setActive(false);
        GameObject& o = GameObject::create("Nest");
        auto& s = o.addComponent<spawnEnemy>();
        s.spawnTime = 1.0f;
        s.enemy.emplace_back(*templ);
        s.spawnPoints.emplace_back(o);
        seconds(1.05);
        ASSERT_EQ(o.children().size(), 1u);
        const auto* capsule = o.children().front()->getComponentInChildren<CapsuleCollider>(true);
        ASSERT_NE(capsule, nullptr);
        EXPECT_EQ(capsule->enabled(), c.on) << "quest " << c.quest << " " << c.tag;
        TearDown();
    }
}

// The list left empty is spawnPoints; there is a template to copy. Three seconds hold six
// intervals, yet the message may appear only once.
TEST_F(SpawnWorld, ThePointSpawnerWithAnEmptyListSpawnsNothing) {
    GameObject& o = GameObject::create("Nest");
    auto& s = o.addComponent<spawnEnemy>();
    s.spawnTime = 0.5f;
    s.enemy.emplace_back(hiddenTemplate("Wolf"));
    seconds(3.0);
    EXPECT_EQ(s.count, 0);
    EXPECT_TRUE(o.children().empty());
    EXPECT_EQ(logLinesWith("spawns nothing"), 1) << "said once";
}

TEST_F(SpawnWorld, TheDropSpawnerDropsFiveOfTheFirstKindsAheadOfThePlayer) {
    GameObject& player = GameObject::create("Predator");
    player.setTag("Player");
    player.transform().setPosition({-30.0f, 0.0f, -30.0f});
    GameObject& o = GameObject::create("Ambush");
    auto& dropper = o.addComponent<EnemySpawnerScript>();
    // A fresh component already holds one entry, which is filled in place. With the radius at 80
    // and the player at -30, drops are expected 50 to 80 units ahead on x and z, so from 20 to 50.
    dropper.enemyToSpawn.front().Radius = 80.0f;
    dropper.enemyToSpawn.front().delay = 1.0f;
    GameObject& last = hiddenTemplate("Tiger");
    dropper.enemyToSpawn.front().Enemies = {hiddenTemplate("Wolf"), hiddenTemplate("Bear"), last};

    seconds(0.95);
    EXPECT_EQ(countNamed(*engine, "Wolf") + countNamed(*engine, "Bear"), 0);
    seconds(4.2);
    EXPECT_EQ(dropper.Player.get(), &player);
    std::vector<GameObject*> drops;
    for (GameObject* e : engine->findAllWithTag("Enemy")) drops.push_back(e);
    ASSERT_EQ(drops.size(), 5u) << "the last kind of three is never chosen";
    for (const GameObject* d : drops) {
        EXPECT_NE(d->name(), "Tiger");
        const glm::vec3 p = d->transform().position();
        EXPECT_GE(p.x, -30.0f + 50.0f - 1e-3f);
        EXPECT_LE(p.x, -30.0f + 80.0f + 1e-3f);
        EXPECT_GE(p.z, -30.0f + 50.0f - 1e-3f);
        EXPECT_LE(p.z, -30.0f + 80.0f + 1e-3f);
        EXPECT_NEAR(p.y, groundHeight(p.x, p.z), 0.05f) << "dropped onto the snow";
    }
    // Nothing below: the probe point itself.
    const glm::vec3 air(500.0f, 20.0f, 500.0f);
    EXPECT_EQ(dropper.DetectGround(air), air);
}

TEST_F(SpawnWorld, TheDropSpawnerWithOneOrNoKind) {
    // A lone kind is chosen although the last of several is not, and an empty list gives no drops.
    // The fifth drop is due at 2.5 s, within the 3 s run.
    const struct {
        int kinds;
        int expected;
    } cases[] = {{1, 5}, {0, 0}};
    for (const auto& c : cases) {
        SetUp();
        GameObject& player = GameObject::create("Predator");
        player.setTag("Player");
        auto& dropper = GameObject::create("Ambush").addComponent<EnemySpawnerScript>();
        dropper.enemyToSpawn.front().Radius = 60.0f;
        dropper.enemyToSpawn.front().delay = 0.5f;
        if (c.kinds == 1) dropper.enemyToSpawn.front().Enemies = {hiddenTemplate("Wolf")};
        seconds(3.0);
        EXPECT_EQ(countNamed(*engine, "Wolf"), c.expected);
        TearDown();
    }
}

TEST_F(SpawnWorld, TheRespawnerBringsTheMonsterBackNearAPointAndGoes) {
    GameObject& point = GameObject::create("Cave");
    point.setTag("SpawnPoint");
    point.transform().setPosition({5.0f, 2.0f, -8.0f});
    GameObject& monster = hiddenTemplate("Yeti");
    GameObject& o = GameObject::create("Respawner");
    auto& respawner = o.addComponent<RespawnMonsterC>();
    respawner.enemy = monster;
    // The respawner destroys its own object, so the test watches it through a handle, which then
    // turns false, and not through the reference o.
    const Handle<GameObject> alive(o);

    seconds(1.45);
    EXPECT_EQ(countNamed(*engine, "Yeti"), 0);
    seconds(0.1);
    ASSERT_EQ(countNamed(*engine, "Yeti"), 1);
    const GameObject* copy = engine->find("Yeti");
    const glm::vec3 p = copy->transform().position();
    EXPECT_GE(p.x, 5.0f);
    EXPECT_LE(p.x, 15.0f);
    EXPECT_NEAR(p.y, 2.0f, 1e-4f);
    EXPECT_GE(p.z, -8.0f);
    EXPECT_LE(p.z, 2.0f);
    // The spawn falls at about 1.5 s and the removal between 2.95 s and 3.15 s, which fits a
    // default delay of 1.5 s counted twice.
    seconds(1.4);
    EXPECT_TRUE(alive);
    seconds(0.2);
    EXPECT_FALSE(alive) << "gone delay seconds after the spawn";
}

TEST_F(SpawnWorld, TheRespawnerWithoutPointsBringsNothingAndGoesAfterDelayPlusOne) {
    GameObject& o = GameObject::create("Respawner");
    o.addComponent<RespawnMonsterC>().enemy = hiddenTemplate("Yeti");
    const Handle<GameObject> alive(o);
    // The default delay of 1.5 s plus 1 gives 2.5 s, between the checks at 2.45 s and 2.55 s.
    seconds(2.45);
    EXPECT_TRUE(alive);
    seconds(0.1);
    EXPECT_FALSE(alive);
    EXPECT_EQ(countNamed(*engine, "Yeti"), 0);
}
