// The Snow as content/scenes writes it: the world, the hunters, the player's animals and
// what ties them to the game screen; and the pieces that let the hunt go anywhere with any
// animal (the spawner riding with the animal, the clan following the one in play, the
// frozen lakes).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "combat/AttackTriggerC.h"
#include "combat/HitOnpoint.h"
#include "combat/PlayerMecanimAnimationC.h"
#include "combat/StatusC.h"
#include "content/AnimalBody.h"
#include "content/ContentTypes.h"
#include "content/GameLayerTable.h"
#include "content/Scatter.h"
#include "content/SceneFiles.h"
#include "content/TerrainRecipe.h"
#include "game/ProgressKeys.h"
#include "missions/QuestManager.h"
#include "platform/core/core.h"
#include "platform/kit/kit.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "platform/store/store.h"
#include "platform/ui/ui.h"
#include "player/GamePlay.h"
#include "player/HealthBarCanvasC.h"
#include "world/AIfriendC.h"
#include "world/AIsetC.h"
#include "world/ActiveEnemyAfterTime.h"
#include "world/MyPatrollingAIScript.h"
#include "world/PatrollingAiC.h"
#include "world/SpawnSystem.h"

namespace apex::content {
namespace {

// Loads the Snow scene into a new engine and in-memory save store for each fixture test, then
// checks what was built and plays short stretches of the hunt. SetUp registers the component types
// and layers, makes the store current and writes the prefs before it loads the scene, since the
// build and the waking scripts may need them. The early tests read the built objects without
// running a frame; the later ones change the scene and run the engine so that the scripts can
// react. The test at the end does without the fixture and builds one small terrain by hand.
class SnowTest : public ::testing::Test {
protected:
    // An assertion that fails in the scene's builder leaves only that lambda, but it still counts
    // as a fatal failure, so GoogleTest skips the test body after SetUp.
    void SetUp() override {
        registerComponentTypes();
        applyGameLayers(PhysicsWorld::get());
        store = SaveStore::openInMemory();
        SaveStore::setCurrent(store.get());
        Prefs::setInt(keys::FreeMode.name, 1);
        Prefs::setInt(keys::Tutorial2.name, 1);
        // Cleared just before the load, so the log that a test reads starts with the messages of
        // this scene's build.
        Log::clear();
        engine.registerScene("Snow", [](Scene&) { ASSERT_TRUE(buildSceneFile("Snow")); });
        ASSERT_TRUE(engine.loadSceneNow("Snow"));
        quests = engine.findFirst<missions::QuestManager>();
        ASSERT_NE(quests, nullptr);
    }
    // Detaches the store while it still exists; the members are destroyed only after TearDown, and
    // the current pointer would otherwise outlive its store.
    void TearDown() override { SaveStore::setCurrent(nullptr); }

    // Finds an object by its path. A wrong path is recorded as a failure and answered with a new,
    // empty object, because a function that returns a reference can't use ASSERT and has no null
    // to give back. The test then goes on, so later failures on a "missing ..." object follow from
    // the first one.
    GameObject& at(const std::string& path) {
        GameObject* o = engine.findByPath(path);
        if (!o) ADD_FAILURE() << "no " << path;
        return o ? *o : GameObject::create("missing " + path);
    }

    // Declared before the engine and therefore destroyed after it, so the store is still alive
    // while the scene's objects are torn down.
    std::unique_ptr<SaveStore> store;
    Engine engine;
    missions::QuestManager* quests = nullptr;
};

TEST_F(SnowTest, TheWorldIsAFileOfSnowWithFrozenLakesWoodsAndAnOpenSpring) {
    EXPECT_FALSE(Log::contains("cannot")) << "every reference in the file and its prefabs found its object";
    EXPECT_FALSE(Log::contains("has no built body"));
    const TerrainRecipe* ground = engine.findFirst<TerrainRecipe>();
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->gameObject().name(), "Terrain") << "the animals' roaming walks over it by its name";
    EXPECT_GE(ground->size(), 512.0f);
    int frozen = 0, open = 0;
    for (const Lake& lake : ground->lakes) (lake.frozen ? frozen : open) += 1;
    EXPECT_GE(frozen, 2);
    EXPECT_GE(open, 1) << "water for the crocodiles";
    // Holds the kinds that were really placed: a scatter that found no room for its prefab adds
    // nothing, and two scatters of one prefab count once.
    std::set<std::string> props;
    for (const Scatter* s : engine.findAll<Scatter>())
        if (s->placed() > 0) props.insert(s->prefab);
    for (const char* prop : {"SnowPine", "SnowRock"}) EXPECT_TRUE(props.count(prop)) << prop;
    // The player's animal stops in front of trunks and boulders.
    int obstacles = 0;
    // Counts the direct children of each scatter, so the tag must sit on the placed prop's root
    // and not on a part deeper inside it.
    for (const Scatter* s : engine.findAll<Scatter>())
        for (const GameObject* placed : s->gameObject().children()) obstacles += placed->compareTag("Obstacle") ? 1 : 0;
    EXPECT_GE(obstacles, 1000);
    // An unseen wall inside each edge of the ground keeps every animal on it.
    const auto& edges = at("WorldEdge").children();
    // The count is asserted first because the loop below would pass without checking anything if
    // the list were empty.
    ASSERT_EQ(edges.size(), 4u);
    for (const GameObject* edge : edges) {
        EXPECT_TRUE(edge->compareTag("Obstacle")) << edge->name();
        const glm::vec3 p = edge->transform().position();
        // The larger of |x| and |z| tells how far out a wall stands, whichever side it is on. For
        // a ground 512 wide the limit is 256: a wall centred at (250, 0) passes, one at (0, -256)
        // fails. This takes the ground to be centred on the world's origin.
        EXPECT_LT(std::max(std::abs(p.x), std::abs(p.z)), ground->size() / 2.0f) << edge->name();
        ASSERT_NE(edge->getComponent<BoxCollider>(), nullptr);
        EXPECT_FALSE(edge->getComponent<BoxCollider>()->isTrigger);
    }
    // The crocodiles lie in the spring's water.
    const Collider* spring = nullptr;
    // If several children carry the tag, the last one is kept, and the crocodiles are measured
    // against that one alone.
    for (const GameObject* water : ground->gameObject().children())
        if (water->compareTag("Swim")) spring = water->getComponent<Collider>();
    ASSERT_NE(spring, nullptr);
    int inWater = 0;
    // Tests the position of each crocodile's transform against the water's bounds, so its height
    // matters as well as its place on the map.
    for (const GameObject* croc : at("HotSpring").children())
        if (spring->bounds().contains(croc->transform().position())) ++inWater;
    EXPECT_GE(inWater, 2);
}

// Each animal of the animal choice is a whole player: the menu stores 0, 1 or 2.
TEST_F(SnowTest, EveryAnimalOfTheChoiceIsAWholePlayerWiredToTheGameScreen) {
    ASSERT_EQ(quests->Player.size(), 3u);
    std::set<std::string> bodies;
    for (const Handle<GameObject>& animal : quests->Player) {
        // A failed ASSERT ends the whole test, not just this pass of the loop; here it keeps
        // path() on the next line from being called through null.
        ASSERT_NE(animal.get(), nullptr);
        // Adds the animal's path to the failures reported in this pass, which would otherwise not
        // say which of the three was at fault.
        SCOPED_TRACE(animal->path());
        EXPECT_NE(animal->getComponent<CharacterMotor>(), nullptr);
        EXPECT_NE(animal->getComponent<combat::StatusC>(), nullptr);
        EXPECT_NE(animal->getComponent<combat::PlayerMecanimAnimationC>(), nullptr);
        const auto* actions = animal->getComponent<player::GamePlay>();
        ASSERT_NE(actions, nullptr);
        EXPECT_TRUE(actions->EatBtn && actions->clan && actions->RageMode) << "the game screen's buttons";
        const auto* canvas = animal->getComponent<player::HealthBarCanvasC>();
        ASSERT_NE(canvas, nullptr);
        EXPECT_TRUE(canvas->hpBar && canvas->mpBar && canvas->expBar && canvas->LevelNo) << "the HUD's bars";
        const auto* attack = animal->getComponent<combat::AttackTriggerC>();
        ASSERT_NE(attack, nullptr);
        EXPECT_TRUE(attack->HurtPnl);
        // Guards the reads of skill[1] below: with fewer than two skills the index would be out of
        // range.
        ASSERT_GE(attack->skill.size(), 2u);
        ASSERT_TRUE(attack->skill[1].skillPrefab);
        EXPECT_NE(attack->skill[1].skillPrefab->getComponent<IceRay>(), nullptr) << "the ice skill is the ice ray";
        bool carcassSense = false;
        // One trigger among the colliders is enough; the solid ones leave the flag as it is.
        for (const Collider* c : animal->getComponents<Collider>()) carcassSense |= c->isTrigger;
        EXPECT_TRUE(carcassSense) << "a trigger that finds carcasses";
        // Species go into a set, so two animals sharing a body would leave two entries and fail
        // the count after the loop.
        bodies.insert(animal->findChild("Body0")->getComponent<AnimalBody>()->species);
    }
    EXPECT_EQ(bodies.size(), 3u) << "three different animals";
    // SetUp stores no animal choice, so the first animal is expected to be the one in play.
    EXPECT_TRUE(at("Players/Player0").activeSelf());
    EXPECT_FALSE(at("Players/Player1").activeSelf()) << "only the chosen animal is shown";
    EXPECT_TRUE(quests->FreeMode && quests->InstructionPanel && quests->InstructionalDiscription && quests->YouDiedPnl &&
                quests->ScoreOnDead && quests->IceAttackBtn && quests->companion && quests->TutorialPnl);
}

TEST_F(SnowTest, TheHiddenHuntersAreAggressiveTemplatesBuiltFromPrefabsWithBarsAndMarks) {
    const GameObject* start = quests->FreeMode.get();
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(start->activeSelf()) << "shown when the hunt starts";
    const auto* waker = start->getComponent<world::ActiveEnemyAfterTime>();
    ASSERT_NE(waker, nullptr);
    EXPECT_GT(waker->Activetime, 0.0f);
    ASSERT_GE(waker->Enemy.size(), 4u);
    std::set<int> inflicted;
    int skilled = 0;
    for (const Handle<GameObject>& hunter : waker->Enemy) {
        ASSERT_NE(hunter.get(), nullptr);
        SCOPED_TRACE(hunter->path());
        EXPECT_FALSE(hunter->activeSelf()) << "hidden until its time comes";
        EXPECT_TRUE(hunter->prefab()) << "the spawner copies the prefab, never the animal's state";
        const auto* ai = hunter->getComponent<world::AIsetC>();
        ASSERT_NE(ai, nullptr);
        EXPECT_TRUE(ai->Agressive);
        ASSERT_TRUE(ai->bulletPrefab);
        EXPECT_NE(ai->bulletPrefab->getComponent<AttackStatus>(), nullptr);
        // Only bites with a StatusInflict add an id. The ids are pooled over all the hunters, so
        // it doesn't matter which hunter brings which effect.
        if (const auto* inflict = ai->bulletPrefab->getComponent<StatusInflict>()) inflicted.insert(inflict->statusId);
        EXPECT_TRUE(ai->HealthCanvas) << "a health bar over it";
        EXPECT_NE(ai->HealthCanvas->gameObject().getComponent<WorldCanvas>(), nullptr) << "hung in the world";
        const auto* patrol = hunter->getComponent<world::PatrollingAiC>();
        ASSERT_NE(patrol, nullptr);
        EXPECT_TRUE(patrol->Target && patrol->SelectedParticles) << "the special attack's marks";
        // A monster skill is optional for a single hunter; the test asks only that at least one
        // has a component with a non-empty skill list.
        if (const auto* monster = hunter->getComponent<MonsterSkill>(); monster && !monster->skills.empty()) ++skilled;
    }
    EXPECT_TRUE(inflicted.count(0)) << "a poisonous bite";
    EXPECT_TRUE(inflicted.count(2)) << "a stunning blow";
    EXPECT_TRUE(inflicted.count(3)) << "a pinning pounce (web)";
    EXPECT_GE(skilled, 1) << "a hunter with a monster skill";
    // Prey that leave carcasses, and wanderers that fight nobody.
    int carcasses = 0;
    for (const combat::StatusC* prey : at("Herds").getComponentsInChildren<combat::StatusC>(true)) carcasses += prey->deathBody ? 1 : 0;
    EXPECT_GE(carcasses, 4);
    for (const GameObject* wanderer : at("Wanderers").children()) {
        EXPECT_NE(wanderer->getComponent<world::MyPatrollingAIScript>(), nullptr) << wanderer->name();
        EXPECT_EQ(wanderer->getComponent<world::AIsetC>(), nullptr) << wanderer->name();
    }
}

TEST_F(SnowTest, TheSpawnersSphereReachesPastItsRingAndTheClanStrikesAtBitingDistance) {
    const auto* spawner = engine.findFirst<world::SpawnSystem>();
    ASSERT_NE(spawner, nullptr);
    const auto* sphere = spawner->gameObject().getComponent<SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(sphere->isTrigger);
    EXPECT_GT(sphere->radius, spawner->spawnRadiusMax) << "a fresh copy must not spawn outside and be removed at once";
    // The minimum must stay below the maximum, or the ring would have no width to place a copy in.
    EXPECT_LT(spawner->spawnRadiusMin, spawner->spawnRadiusMax);
    EXPECT_EQ(spawner->SpawnerTag, "Enemy");
    const auto allies = quests->companion->getComponentsInChildren<world::AIfriendC>(true);
    ASSERT_GE(allies.size(), 2u);
    ASSERT_LE(allies.size(), 3u);
    for (const world::AIfriendC* ally : allies) {
        EXPECT_LE(ally->approachDistance, 3.0f) << "it bites, not from 30 m away";
        EXPECT_TRUE(ally->attackPrefab);
    }
}

// Free roam can be played with the wolf or the bear: the spawner rides with whichever
// animal is tagged, the clan follows it, and the screen's buttons (the ice ray, the special
// attack) reach it alone.
TEST_F(SnowTest, TheHuntGoesWithTheAnimalInPlayAndNoOther) {
    GameObject& tiger = at("Players/Player0");
    GameObject& bear = at("Players/Player2");
    // The swap is made by hand in three parts that must agree: the old animal hidden, the new one
    // shown, and C_Player set to the new one's index.
    tiger.setActive(false);
    bear.setActive(true);
    quests->C_Player = 2;
    // Gives the scripts time to take in the swap before the bear is moved, so the move is followed
    // by the right animal's spawner.
    engine.runFrames(2);
    bear.transform().setPosition({60.0f, 1.0f, -40.0f});
    engine.runFrames(1);
    const glm::vec3 spawnerAt = engine.findFirst<world::SpawnSystem>()->transform().position();
    EXPECT_NEAR(spawnerAt.x, 60.0f, 0.01f);
    EXPECT_NEAR(spawnerAt.z, -40.0f, 0.01f);
    // Hidden from enemies (untagged), the animal leaves the spawner where it was.
    bear.setTag(Tag("Untagged"));
    // Moves the bear 30 further along x. A spawner still following it would stand at 90, so
    // staying at 60 shows that the tag decides.
    bear.transform().setPosition({90.0f, 1.0f, -40.0f});
    engine.runFrames(1);
    EXPECT_NEAR(engine.findFirst<world::SpawnSystem>()->transform().position().x, 60.0f, 0.01f);
    // The tag goes back on before the clan and the buttons are tried, since they are to work with
    // the bear as the player.
    bear.setTag(Tag("Player"));

    quests->companion->setActive(true);
    engine.runFrames(1);
    for (const world::AIfriendC* ally : quests->companion->getComponentsInChildren<world::AIfriendC>())
        EXPECT_EQ(ally->master.get(), &bear) << "the clan follows the bear, not the hidden tiger";

    auto* bearStatus = bear.getComponent<combat::StatusC>();
    auto* tigerStatus = tiger.getComponent<combat::StatusC>();
    // Both animals start with the same mana, so a cast paid for by the wrong one, or by both,
    // shows in the comparisons below.
    bearStatus->mana = 75.0f;
    tigerStatus->mana = 75.0f;
    Button* ice = quests->IceAttackBtn.get();
    ASSERT_NE(ice, nullptr);
    // Each cast builds a fresh ray at the bear's jaws, not only the first.
    const auto raysOut = [&] {
        int rays = 0;
        // Counts only rays without a parent, which leaves out any that belong to another object.
        for (const IceRay* ray : engine.findAll<IceRay>()) rays += ray->gameObject().parent() ? 0 : 1;
        return rays;
    };
    for (int cast = 1; cast <= 2; ++cast) {
        ice->activate();
        // The ray must be out after 0.45 seconds and gone after 2 more. If the first were still
        // there at the second count, the result would be 2 instead of 1.
        engine.runSeconds(0.45);
        EXPECT_EQ(raysOut(), 1) << "cast " << cast;
        engine.runSeconds(2.0);
    }
    // Two casts at 15 each leave 75 - 30 = 45. The comparison is exact, so nothing else may change
    // the bear's mana during the 4.9 seconds of both casts.
    EXPECT_EQ(bearStatus->mana, 75.0f - 2 * 15.0f) << "the bear paid for both";
    EXPECT_EQ(tigerStatus->mana, 75.0f) << "the hidden tiger did nothing";

    // The special attack's button makes the bear pick its targets, and its picking screen shows.
    at("QuestManager/MainCanvas/GameBtns/SpecialBtn").getComponent<Button>()->activate();
    engine.runFrames(2);
    EXPECT_TRUE(bear.getComponent<combat::HitOnpoint>()->GetTarget);
    EXPECT_FALSE(tiger.getComponent<combat::HitOnpoint>()->GetTarget);
    EXPECT_TRUE(at("QuestManager/MainCanvas/PickingPnl").activeSelf());
    at("QuestManager/MainCanvas/PickingPnl/CancelBtn").getComponent<Button>()->activate();
    engine.runFrames(2);
    EXPECT_FALSE(bear.getComponent<combat::HitOnpoint>()->GetTarget);
    EXPECT_FALSE(at("QuestManager/MainCanvas/PickingPnl").activeSelf());
}

// The hidden hunters are the spawner's templates and are woken to hunt too; once every one
// of them has fallen, the spawner still makes their kinds, so the snow never runs out of
// hunters.
TEST_F(SnowTest, TheSpawnerGoesOnMakingHuntersAfterEveryWokenTemplateFell) {
    // Long enough for the spawner's first pass to finish, which the isSpawning check below
    // confirms; a pass still running would change the count by itself.
    engine.runSeconds(7.0);
    auto* spawner = engine.findFirst<world::SpawnSystem>();
    const auto pooled = [&] {
        int alive = 0;
        for (const combat::StatusC* s : engine.findAll<combat::StatusC>())
            if (!s->dead && s->gameObject().name().find("_Pooled") != std::string::npos) ++alive;
        return alive;
    };
    // The handles stay in the list and turn empty once their objects are gone, so destroying the
    // hunters doesn't disturb the loop.
    for (const Handle<GameObject>& hunter : spawner->enemyPrefab)
        if (hunter) destroy(*hunter);
    // One frame for the destruction to take effect; the next line depends on it.
    engine.runFrames(1);
    for (const Handle<GameObject>& hunter : spawner->enemyPrefab) ASSERT_FALSE(hunter);
    ASSERT_FALSE(spawner->isSpawning) << "the first pass has filled the ring";
    // Counted after the templates are gone, so the number to be restored covers spawned copies
    // only.
    const int before = pooled();
    combat::StatusC* victim = nullptr;
    for (combat::StatusC* s : engine.findAll<combat::StatusC>())
        if (s->gameObject().name().find("_Pooled") != std::string::npos) victim = s;
    ASSERT_NE(victim, nullptr);
    // Puts the victim in its fallen state by hand, then calls Death() directly instead of dealing
    // damage. As pooled() skips the dead, a count of 8 drops to 7 at once and must be 8 again
    // within the second that follows.
    victim->health = 0;
    victim->dead = true;
    victim->Death();
    engine.runSeconds(1.0);
    EXPECT_EQ(pooled(), before) << "a replacement of a fallen template's kind took its place";
}

// The jungle's gate opens the snow without the loading screen, with the quest mode still
// stored: the snow opens free roam anyway, with the animal and its briefing.
TEST_F(SnowTest, EnteredWithTheQuestModeStoredTheSnowStillOpensFreeRoam) {
    // Overrides what SetUp stored, then loads the scene a second time so that it starts from these
    // values.
    Prefs::setInt(keys::FreeMode.name, 0);
    Prefs::setInt(keys::Tutorial1.name, 1);
    ASSERT_TRUE(engine.loadSceneNow("Snow"));
    // Looked up again because the pointer from SetUp belongs to the scene that was just replaced.
    quests = engine.findFirst<missions::QuestManager>();
    ASSERT_NE(quests, nullptr);
    EXPECT_TRUE(quests->isFreeModeActive);
    // The test itself stored 0, so a 1 here can only have been written while the scene loaded.
    EXPECT_EQ(Prefs::getInt(keys::FreeMode.name), 1);
    EXPECT_TRUE(at("Players/Player0").activeSelf());
    EXPECT_TRUE(quests->InstructionPanel->activeSelf());
}

// A frozen lake is ice to walk on, level with its shore; an open one is water to swim in.
TEST(SnowGround, AFrozenLakeIsALevelSheetOfIceWithoutWaterWhereAnOpenOneIsForSwimming) {
    // This test doesn't use the fixture, so it has to register the component types itself.
    registerComponentTypes();
    Engine engine;
    GameObject& o = GameObject::create("Terrain");
    // The recipe is filled in between beginBuild and endBuild, so its values are in place before
    // the ground is asked for.
    engine.beginBuild();
    TerrainRecipe& recipe = o.addComponent<TerrainRecipe>();
    // 65 samples make 64 steps of 2, a ground 128 wide, with room for both lakes.
    recipe.samples = 65;
    recipe.spacing = 2.0f;
    // Hills make the ground uneven, so equal heights at the three points below come from the lake
    // and not from a flat start.
    recipe.hills = {{3.0f, 0.05f, 0.04f, 0.3f}};
    // The last value of each lake is its frozen flag. Both kinds share one numbering, by place in
    // this list: the frozen first lake gives "Ice0" and the open second one "Water1".
    recipe.lakes = {{{-20.0f, 0.0f}, {20.0f, 14.0f}, 1.0f, -0.5f, 6.0f, true}, {{30.0f, 20.0f}, {16.0f, 12.0f}, 2.0f, -1.0f, 6.0f, false}};
    engine.endBuild();
    const Terrain* ground = o.getComponent<Terrain>();
    ASSERT_NE(ground, nullptr);
    // The lake's centre and two points 8 along x and 5 along z from it, on opposite sides. Each
    // must lie at -0.54, just 0.04 under the -0.5 given for this lake, so the bed is not dug out.
    for (const glm::vec3 p : {glm::vec3(-20, 0, 0), glm::vec3(-28, 0, 5), glm::vec3(-12, 0, -5)})
        EXPECT_NEAR(ground->sampleHeight(p), -0.54f, 0.01f) << "flat just under the ice at " << p.x << "," << p.z;
    const GameObject* ice = o.findChild("Ice0");
    ASSERT_NE(ice, nullptr);
    EXPECT_NE(ice->getComponent<WaterSurface>(), nullptr) << "the ice is drawn";
    EXPECT_EQ(ice->getComponent<Collider>(), nullptr) << "no water to swim in";
    EXPECT_FALSE(ice->compareTag("Swim"));
    EXPECT_EQ(o.findChild("Water0"), nullptr);
    ASSERT_NE(o.findChild("Water1"), nullptr) << "the open lake is water";
    EXPECT_TRUE(o.findChild("Water1")->compareTag("Swim"));
}

}  // namespace
}  // namespace apex::content
