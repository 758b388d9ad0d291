/*
 * Flies the game's projectiles through small scenes and checks their path, their lifetime, whom
 * they strike and what they leave behind. The helpers build animals that record hits, walls,
 * hidden effect templates and a shot whose AttackStatus deals the damage; each test adds the
 * component that moves or alters the shot and runs the engine. Since projectiles destroy
 * themselves, their end is read through handles. The last tests do the same with prefabs loaded
 * from the content folder.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "WorldScene.h"
#include "content/ContentTypes.h"
#include "content/GameLayerTable.h"
#include "game/GameLayers.h"
#include "platform/kit/AttackStatus.h"
#include "platform/scenefile/PrefabLibrary.h"
#include "world/Bullet.h"
#include "world/BulletChildGetDamageC.h"
#include "world/BulletSetParentC.h"
#include "world/BulletShotC.h"
#include "world/BulletSpitC.h"
#include "world/burnObjects.h"

using namespace apex;
using namespace apex::test;
using namespace apex::world;

namespace {

// Counts root objects, hidden ones included, so a template alone gives 1 and a template with one
// spawned copy gives 2.
int countNamed(const Engine& engine, const std::string& name) {
    int n = 0;
    for (const GameObject* o : engine.roots()) n += o->name() == name;
    return n;
}

// A standing animal: a capsule with a status that writes down its hits.
HitBook& animal(const std::string& name, const std::string& tag, const glm::vec3& at) {
    auto& o = GameObject::create(name);
    o.setTag(tag);
    o.transform().setPosition(at);
    o.addComponent<CharacterController>();
    return o.addComponent<HitBook>();
}

GameObject& wall(const glm::vec3& at, const std::string& tag = "Wall") {
    auto& o = GameObject::create("Wall");
    o.setTag(tag);
    o.transform().setPosition(at);
    // Half a unit wide on x but 4 deep on z, so a wall placed at z = -3 fills -5 to -1 in the path
    // of a shot flying along -z.
    o.addComponent<BoxCollider>().size = {0.5f, 4.0f, 4.0f};
    return o;
}

// A hidden effect template, as projectiles keep theirs.
GameObject& effectTemplate(const std::string& name) {
    auto& o = GameObject::create(name);
    o.setActive(false);
    return o;
}

// A projectile's hit volume with its attack status, handed a physical attack of 10 by a shooter.
AttackStatus& shot(const std::string& tag, GameObject* shooter, const glm::vec3& at,
                   const glm::quat& turn = glm::quat(1, 0, 0, 0)) {
    auto& o = GameObject::create("Shot");
    o.transform().setPosition(at);
    o.transform().setRotation(turn);
    auto& sphere = o.addComponent<SphereCollider>();
    sphere.radius = 0.4f;
    sphere.isTrigger = true;
    auto& attack = o.addComponent<AttackStatus>();
    // Equal bounds and no variance take chance out of the damage: 5 of its own and the 10 handed
    // over below make the 15 that the hits report.
    attack.minDamage = attack.maxDamage = 5;
    attack.variance = 0;
    attack.setting(10, 10, tag, shooter);
    return attack;
}

// A positive angle turns left as seen from above: 90 degrees takes ahead, -z, to -x.
glm::quat yaw(const float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

}  // namespace

TEST(BulletShot, FliesAtItsSpeedWhateverTheFrameRateAndVanishesAfterItsLife) {
    // The expected end is speed times half a second from a height of 1, so 20 gives 10 and 8 gives
    // 4. The direction turns with the shot: +x under a yaw of 90 degrees flies along -z.
    const struct {
        float speed, duration, yawDegrees;
        glm::vec3 direction;
        double frame;
        glm::vec3 afterHalfASecond;
    } cases[] = {
        {20.0f, 1.0f, 0.0f, {0, 0, -1}, 1.0 / 60.0, {0, 1, -10}},   // straight ahead
        {20.0f, 1.0f, 0.0f, {0, 0, -1}, 1.0 / 20.0, {0, 1, -10}},   // a slow machine flies as far
        {8.0f, 2.0f, 90.0f, {0, 0, -1}, 1.0 / 60.0, {-4, 1, 0}},    // turned left, ahead is -x
        {10.0f, 0.8f, 90.0f, {1, 0, 0}, 1.0 / 60.0, {0, 1, -5}},    // sideways in its own frame
    };
    for (const auto& c : cases) {
        Engine engine;
        AttackStatus& attack = shot("Player", nullptr, {0, 1, 0}, yaw(c.yawDegrees));
        auto& motion = attack.gameObject().addComponent<BulletShotC>();
        motion.Speed = c.speed;
        motion.duration = c.duration;
        motion.relativeDirection = c.direction;
        // The shot destroys itself, so it is watched through a handle that then turns false; the
        // reference attack must not be used after that.
        const Handle<GameObject> alive(attack.gameObject());
        engine.step(c.frame);  // it starts
        const glm::vec3 from = alive->transform().position();
        engine.runSeconds(0.5, c.frame);
        // The start is taken after the first step, and the height of 1 is added back so that the
        // movement compares with the table's positions.
        const glm::vec3 moved = alive->transform().position() - from + glm::vec3(0, 1, 0);
        EXPECT_NEAR(glm::distance(moved, c.afterHalfASecond), 0.0f, 1e-3f) << c.speed << " " << c.frame;
        // The starting step, the half second and this run together end one frame short of the
        // duration, and the three frames that follow end two past it.
        engine.runSeconds(c.duration - 0.5 - 2 * c.frame, c.frame);
        EXPECT_TRUE(alive) << "alive just before its time";
        engine.runSeconds(3 * c.frame, c.frame);
        EXPECT_FALSE(alive) << "gone when its time is up";
    }
}

TEST(BulletShot, PassesThroughWallsPropsAndThePlayerAndEndsOnTheFirstEnemyWithItsEffect) {
    Engine engine;
    makeGround();
    wall({0, 1, -3});
    wall({0, 1, -5}, "Props");
    HitBook& player = animal("Player", "Player", {0, 0, -7});
    HitBook& enemy = animal("Boar", "Enemy", {0, 0, -10});
    enemy.transform().setRotation(yaw(30.0f));
    HitBook& farther = animal("Wolf", "Enemy", {0, 0, -12});
    GameObject& burst = effectTemplate("Burst");

    AttackStatus& attack = shot("Player", nullptr, {0, 1, 0});
    attack.hitEffect = burst;
    auto& motion = attack.gameObject().addComponent<BulletShotC>();
    motion.Speed = 10.0f;
    motion.duration = 3.0f;
    const Handle<GameObject> alive(attack.gameObject());
    // At 10 units a second the shot is about 6 units out, well beyond the near faces of both
    // walls, at z = -1 and z = -3.
    engine.runSeconds(0.6);
    EXPECT_TRUE(alive) << "walls and props do not stop it";
    EXPECT_EQ(motion.hitEffect.get(), &burst) << "taken from the attack status";
    // By 1.5 s only half of its 3 s life is over, so being gone is the work of the hit on the boar
    // at z = -10.
    engine.runSeconds(0.9);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(player.hits.empty());
    EXPECT_EQ(enemy.hits, std::vector<std::string>{"physical 15 0"}) << "the attack status still struck";
    EXPECT_TRUE(farther.hits.empty());

    ASSERT_EQ(countNamed(engine, "Burst"), 2);
    for (const GameObject* o : engine.roots()) {
        // The template has the same name, so it is skipped and the pose is checked on the copy
        // alone.
        if (o->name() != "Burst" || o == &burst) continue;
        EXPECT_TRUE(o->activeSelf());
        EXPECT_NEAR(glm::distance(o->transform().position(), enemy.transform().position()), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::dot(o->transform().rotation(), enemy.transform().rotation()), 1.0f, 1e-5f);
    }
}

TEST(BulletShot, AShotWithABodyIsFlownByCodeNotByGravity) {
    Engine engine;
    makeGround();
    AttackStatus& attack = shot("Player", nullptr, {0, 2, 0});
    // The body is added with its defaults, and the motion component has to make it kinematic. A
    // second of free fall would cost almost 5 units, more than the 2 it starts with.
    auto& body = attack.gameObject().addComponent<Rigidbody>();
    attack.gameObject().addComponent<BulletShotC>().duration = 2.0f;
    engine.runSeconds(1.0);
    EXPECT_TRUE(body.isKinematic);
    EXPECT_NEAR(attack.transform().position().y, 2.0f, 1e-3f);
    EXPECT_NEAR(attack.transform().position().z, -20.0f, 0.5f);
}

TEST(BulletSetParent, RidesOnItsShooterThroughTurnsAndStepsUntilItsTime) {
    Engine engine;
    makeGround();
    auto& shooter = GameObject::create("Predator");
    shooter.transform().setPosition({3, 0, 4});
    // Cast a little off to the side of the shooter and behind it; it comes level in depth.
    AttackStatus& attack = shot("Player", &shooter, {4, 1, 6});
    auto& breath = attack.gameObject().addComponent<BulletSetParentC>();
    breath.duration = 2.0f;
    breath.setRotation = true;
    breath.rotationSetTo = {0, 90, 0};
    const Handle<GameObject> alive(attack.gameObject());
    engine.step(kFrame);
    EXPECT_EQ(alive->parent(), &shooter);
    EXPECT_NEAR(glm::distance(alive->transform().position(), glm::vec3(4, 1, 4)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(alive->transform().rotation(), yaw(90.0f)), 1.0f, 1e-5f);

    // As a child the shot keeps its local offset of (1, 1, 0). The turn of 180 degrees makes that
    // (-1, 1, 0), which added to (3, 0, -6) gives (2, 1, -6).
    shooter.transform().setPosition({3, 0, -6});
    shooter.transform().setRotation(yaw(180.0f));
    engine.step(kFrame);
    // One unit to the shooter's right before the turn, one to its right (now -x) after.
    EXPECT_NEAR(glm::distance(alive->transform().position(), glm::vec3(2, 1, -6)), 0.0f, 1e-4f);
    engine.runSeconds(2.0);
    EXPECT_FALSE(alive);
}

TEST(BulletSetParent, AWallStopsItUnlessItPenetratesAndOtherThingsNever) {
    const struct {
        const char* tag;
        bool penetrate;
        bool stopped;
    } cases[] = {{"Wall", false, true}, {"Wall", true, false}, {"Props", false, false}, {"Enemy", false, false}};
    for (const auto& c : cases) {
        Engine engine;
        makeGround();
        auto& shooter = GameObject::create("Predator");
        GameObject& flash = effectTemplate("Flash");
        AttackStatus& attack = shot("Player", &shooter, {0, 1, 0});
        attack.hitEffect = flash;
        auto& swipe = attack.gameObject().addComponent<BulletSetParentC>();
        swipe.duration = 5.0f;
        swipe.penetrate = c.penetrate;
        const Handle<GameObject> alive(attack.gameObject());
        // Two frames let the swipe attach to its shooter before there is anything to run into.
        engine.runFrames(2);
        // The shooter walks the swipe into the obstacle.
        wall({0, 1, -3}, c.tag);
        // Sixty steps of 0.1 carry the shooter 6 units, into the obstacle that fills z = -5 to -1.
        // That takes one second of a duration of 5, so a swipe that is gone was stopped and did
        // not time out.
        for (int i = 0; i < 60; ++i) {
            shooter.transform().translate({0, 0, -0.1f});
            engine.step(kFrame);
        }
        EXPECT_EQ(!alive, c.stopped) << c.tag << " " << c.penetrate;
        EXPECT_EQ(countNamed(engine, "Flash"), c.stopped ? 2 : 1) << c.tag;
    }
}

TEST(BulletSetParent, WithoutAShooterItStaysWhereItAppearedAndStillEnds) {
    Engine engine;
    makeGround();
    auto& shooter = GameObject::create("Predator");
    AttackStatus& attack = shot("Player", &shooter, {2, 1, 5});
    // The shooter goes a step before the component is added, so the component starts on an attack
    // whose shooter no longer exists. It must then stay without a parent, keep its place and still
    // time out.
    destroy(shooter);  // killed just after it cast
    engine.step(kFrame);
    attack.gameObject().addComponent<BulletSetParentC>().duration = 1.0f;
    const Handle<GameObject> alive(attack.gameObject());
    engine.step(kFrame);
    ASSERT_TRUE(alive);
    EXPECT_EQ(alive->parent(), nullptr);
    EXPECT_NEAR(glm::distance(alive->transform().position(), glm::vec3(2, 1, 5)), 0.0f, 1e-5f);
    engine.runSeconds(1.1);
    EXPECT_FALSE(alive);
}

TEST(BulletChildGetDamage, AChildStrikesWithItsParentsDamageAndSide) {
    Engine engine;
    makeGround();
    HitBook& enemy = animal("Boar", "Enemy", {0, 0, -3});
    HitBook& player = animal("Player", "Player", {0, 0, 3});
    // Kept 50 units up, so that the parent's own volume strikes neither animal.
    AttackStatus& parent = shot("Player", nullptr, {0, 50, 0});
    parent.totalDamage = 42;
    // Built as an enemy's splinter with its own small damage, flying at both animals.
    AttackStatus& child = shot("Enemy", nullptr, {0, 1, 0});
    child.totalDamage = 3;
    child.gameObject().addComponent<BulletChildGetDamageC>().master = parent.gameObject();
    auto& motion = child.gameObject().addComponent<BulletShotC>();
    motion.duration = 3.0f;
    motion.Speed = 6.0f;
    engine.step(kFrame);
    // One step is enough to take over damage and side, before the splinter has reached the boar,
    // so the blow lands as the player's 42 and not as an enemy's 3.
    EXPECT_EQ(child.totalDamage, 42);
    EXPECT_EQ(child.shooterTag, "Player");
    engine.runSeconds(1.0);
    EXPECT_EQ(enemy.hits, std::vector<std::string>{"physical 42 0"});
    EXPECT_TRUE(player.hits.empty());
}

TEST(BulletChildGetDamage, WithoutItsParentItKeepsItsOwnValues) {
    Engine engine;
    AttackStatus& parent = shot("Player", nullptr, {0, 50, 0});
    AttackStatus& child = shot("Enemy", nullptr, {0, 1, 0});
    child.totalDamage = 3;
    // The handle is taken while the parent exists; by the time it is assigned as master it no
    // longer points at a live object.
    const Handle<GameObject> master(parent.gameObject());
    destroy(parent.gameObject());
    engine.step(kFrame);
    child.gameObject().addComponent<BulletChildGetDamageC>().master = master;
    engine.runFrames(2);
    EXPECT_EQ(child.totalDamage, 3);
    EXPECT_EQ(child.shooterTag, "Enemy");
}

TEST(TestShot, CreepsATenthAFrameAndRemovesOnlyWhatIsNamedExactlyCube) {
    // Its pace is per frame: half a second is 3 units at 60 frames a second, 1.5 at 30.
    for (const double frame : {1.0 / 60.0, 1.0 / 30.0}) {
        Engine engine;
        auto& o = GameObject::create("Shot");
        o.addComponent<Bullet>();
        engine.step(frame);
        const float z = o.transform().position().z;
        engine.runSeconds(0.5, frame);
        // Half a second is 30 frames or 15, hence 3 units or 1.5; lround turns the inexact
        // quotient into a whole count of frames.
        EXPECT_NEAR(z - o.transform().position().z, 0.1f * static_cast<float>(std::lround(0.5 / frame)), 1e-3f) << frame;
    }

    const struct {
        const char* name;
        bool removed;
    } cases[] = {{"Cube", true}, {"cube", false}, {"Cube1", false}, {"BigCube", false}, {"CUBE", false}};
    for (const auto& c : cases) {
        Engine engine;
        auto& target = GameObject::create(c.name);
        target.transform().setPosition({0, 0, -2});
        target.addComponent<BoxCollider>();
        auto& o = GameObject::create("Shot");
        auto& sphere = o.addComponent<SphereCollider>();
        sphere.radius = 0.2f;
        sphere.isTrigger = true;
        o.addComponent<Bullet>();
        const Handle<GameObject> shotAlive(o), targetAlive(target);
        // Thirty frames carry the shot 3 units, past the centre of the target at z = -2.
        engine.runFrames(30);
        EXPECT_EQ(!targetAlive, c.removed) << c.name;
        EXPECT_EQ(!shotAlive, c.removed) << c.name;
    }

    Engine engine;
    auto& o = GameObject::create("Shot");
    o.addComponent<Bullet>();
    const Handle<GameObject> alive(o);
    // The checks at about 9.9 s and 10.1 s bracket a life of 10 s.
    engine.runSeconds(9.9);
    EXPECT_TRUE(alive);
    engine.runSeconds(0.2);
    EXPECT_FALSE(alive);
}

TEST(BurnObjects, SetsWhatCanBurnAlightWhereItStandsAndMakesItSolid) {
    Engine engine;
    makeGround();
    GameObject& fire = effectTemplate("Fire");
    fire.transform().setRotation(yaw(45.0f));
    // The return type is spelled out because a lambda would otherwise return the collider by
    // value, and the checks below need the one in the world.
    const auto brush = [](const char* tag, const glm::vec3& at) -> BoxCollider& {
        auto& o = GameObject::create("Brush");
        o.setTag(tag);
        o.transform().setPosition(at);
        auto& box = o.addComponent<BoxCollider>();
        box.isTrigger = true;
        return box;
    };
    BoxCollider& dry = brush("CanBurn", {0, 1, -4});
    BoxCollider& green = brush("Untagged", {0, 1, -8});

    AttackStatus& attack = shot("Player", nullptr, {0, 1, 0});
    attack.gameObject().addComponent<burnObjects>().firePrefab = fire;
    auto& motion = attack.gameObject().addComponent<BulletShotC>();
    motion.Speed = 10.0f;
    motion.duration = 1.5f;
    // Twelve units in 1.2 s take the shot past both brushes, at z = -4 and z = -8, and within its
    // life of 1.5 s, so the green one was passed and left alone.
    engine.runSeconds(1.2);

    EXPECT_FALSE(dry.isTrigger);
    EXPECT_TRUE(green.isTrigger);
    ASSERT_EQ(countNamed(engine, "Fire"), 2);
    for (const GameObject* o : engine.roots()) {
        if (o->name() != "Fire" || o == &fire) continue;
        EXPECT_TRUE(o->activeSelf());
        // The fire stands where the brush is but keeps the template's own turn of 45 degrees.
        EXPECT_NEAR(glm::distance(o->transform().position(), glm::vec3(0, 1, -4)), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::dot(o->transform().rotation(), fire.transform().rotation()), 1.0f, 1e-5f);
    }
}

TEST(BulletSpit, ArcsThroughItsPackAndSplashesOnThePlayerOnce) {
    Engine engine;
    makeGround();
    auto& spitter = GameObject::create("Cobra");
    spitter.setTag("Enemy");
    // The glob starts 0.3 units from its spitter and has to pass the pack mate at z = -2. Both
    // carry the Enemy tag, as the attack does, and neither may be hit or end the flight.
    spitter.transform().setPosition({0, 0, 0.3f});
    spitter.addComponent<CharacterController>();
    auto& spitterStatus = spitter.addComponent<HitBook>();
    HitBook& packMate = animal("Cobra2", "Enemy", {0, 0, -2});
    HitBook& player = animal("Player", "Player", {0, 0, -6});
    GameObject& splash = effectTemplate("Splash");

    AttackStatus& attack = shot("Enemy", &spitter, {0, 1.2f, 0});
    attack.hitEffect = splash;
    auto& glob = attack.gameObject().addComponent<BulletSpitC>();
    glob.Speed = 12.0f;
    glob.gravity = 3.0f;
    const Handle<GameObject> alive(attack.gameObject());
    engine.runSeconds(0.8);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(spitterStatus.hits.empty());
    EXPECT_TRUE(packMate.hits.empty());
    EXPECT_EQ(player.hits, std::vector<std::string>{"physical 15 0"});
    EXPECT_EQ(countNamed(engine, "Splash"), 2);
}

TEST(BulletSpit, EndsOnARockOrTheGroundAndSinksAsItFlies) {
    const struct {
        // The rock case flies level and must end on the obstacle, whose near face is at z = -2;
        // the other has no obstacle and must fall to the ground. Both limits lie far below the
        // duration of 3 s.
        bool rock;
        float gravity;
        double gone;  // at most this many seconds
    } cases[] = {{true, 0.0f, 0.4}, {false, 9.0f, 0.6}};
    for (const auto& c : cases) {
        Engine engine;
        makeGround();
        if (c.rock) wall({0, 1, -4}, "Untagged");
        AttackStatus& attack = shot("Enemy", nullptr, {0, 1, 0});
        auto& glob = attack.gameObject().addComponent<BulletSpitC>();
        glob.gravity = c.gravity;
        glob.duration = 3.0f;
        const Handle<GameObject> alive(attack.gameObject());
        float lowest = 1.0f;
        // The handle is tested first, because the loop body reads the transform and the glob may
        // vanish in any step.
        for (double t = 0.0; alive && t < c.gone; t += kFrame) {
            lowest = std::min(lowest, alive->transform().position().y);
            engine.step(kFrame);
        }
        EXPECT_FALSE(alive) << c.rock;
        if (c.gravity > 0.0f) EXPECT_LT(lowest, 0.5f);
    }
}

// The game's own projectile prefabs as the content folder has them.
class ProjectilePrefabs : public ::testing::Test {
protected:
    // Component types and collision layers are set up before the tests spawn a prefab. The engine
    // is a member, so it already exists when this runs.
    void SetUp() override {
        content::registerComponentTypes();
        content::applyGameLayers(PhysicsWorld::get());
        makeGround();
    }
    GameObject& spawn(const std::string& name, const glm::vec3& at) {
        const PrefabRef prefab = library.get(name);
        // gtest's ASSERT macros cannot be used in a function that returns a value. The failure is
        // recorded with the library's message, and the throw then ends the test before a null
        // object is dereferenced.
        EXPECT_NE(prefab, nullptr) << library.lastError();
        GameObject* o = prefab ? instantiate(prefab, at, glm::quat(1, 0, 0, 0)) : nullptr;
        if (!o) throw std::runtime_error("no prefab " + name);
        return *o;
    }
    HitBook& standing(const std::string& name, const std::string& tag, const int layer, const glm::vec3& at) {
        HitBook& book = animal(name, tag, at);
        book.gameObject().setLayer(layer);
        return book;
    }
    // Unlike countNamed this leaves out hidden objects, so one spawned effect gives 1 even if its
    // template stands in the world.
    int shownNamed(const std::string& name) {
        int n = 0;
        for (const GameObject* o : engine.roots()) n += o->name() == name && o->activeSelf();
        return n;
    }

    Engine engine;
    PrefabLibrary library{std::string(APEX_TEST_CONTENT_DIR) + "/prefabs"};
};

TEST_F(ProjectilePrefabs, TheFireBallSetsTheBrushAlightOnItsWayAndBurstsOnTheEnemy) {
    HitBook& enemy = standing("Hare", "Enemy", game::PreyLayer, {0, 0, -10});
    GameObject& bush = spawn("DryBush", {0, 0, -4});
    GameObject& ball = spawn("FireBall", {0, 0.7f, 0});
    ball.getComponent<AttackStatus>()->setting(14, 12, "Player", nullptr);
    const Handle<GameObject> alive(ball);
    engine.runSeconds(1.0);
    EXPECT_FALSE(alive);
    ASSERT_EQ(enemy.hits.size(), 1u);
    // rfind with position 0 tests for a prefix. Only the kind of the hit and its last field are
    // checked, so the amount of damage in the prefab may change without breaking the test.
    EXPECT_EQ(enemy.hits[0].rfind("magic ", 0), 0u) << enemy.hits[0];
    EXPECT_EQ(enemy.hits[0].substr(enemy.hits[0].size() - 2), " 1") << "a fire hit";
    EXPECT_EQ(shownNamed("Burst"), 1);
    EXPECT_EQ(shownNamed("Flames"), 1);
    EXPECT_FALSE(bush.getComponent<SphereCollider>()->isTrigger) << "the burning brush blocks the way";
}

TEST_F(ProjectilePrefabs, TheEnemySpitFliesThroughItsSpitterAndSplashesOnThePlayer) {
    HitBook& spitter = standing("Cobra", "Enemy", game::EnemyLayer, {0, 0, 0.2f});
    HitBook& player = standing("Player", "Player", game::PlayerLayer, {0, 0, -5});
    GameObject& spit = spawn("EnemySpit", {0, 1.2f, 0});
    spit.getComponent<AttackStatus>()->setting(5, 0, "Enemy", &spitter.gameObject());
    const Handle<GameObject> alive(spit);
    engine.runSeconds(1.0);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(spitter.hits.empty());
    ASSERT_EQ(player.hits.size(), 1u);
    EXPECT_EQ(player.hits[0].rfind("physical ", 0), 0u) << player.hits[0];
    EXPECT_EQ(shownNamed("Splash"), 1);
}
