// The jungle as it is written in content/scenes: the world, and every quest's root holding
// what its record asks for.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "combat/KillRule.h"
#include "combat/StatusC.h"
#include "content/AnimalBody.h"
#include "content/AnimalStates.h"
#include "content/ChestLid.h"
#include "content/ContentTypes.h"
#include "content/GameLayerTable.h"
#include "content/SceneFiles.h"
#include "content/TerrainRecipe.h"
#include "content/Trail.h"
#include "missions/QuestManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/LayerNames.h"
#include "platform/core/core.h"
#include "platform/kit/kit.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "world/AIsetC.h"
#include "world/RespawnMonsterC.h"
#include "world/spawnEnemy.h"
#include "world/world.h"

namespace apex::content {
namespace {

// What the predator's actions hear: the tag of every volume its body walks into.
class Senses final : public Component {
public:
    // Tags are copied into strings in the order of entry, so the list can still be read after the
    // other object has gone. Nothing removes duplicates: a volume entered twice appears twice.
    std::vector<std::string> entered;
    void onTriggerEnter(Collider& other) override { entered.push_back(other.gameObject().tag().str()); }
};

// gtest makes a new fixture object for each test, so each one gets its own engine and a newly
// built jungle and may wake roots or kill animals without putting them back. The physics world and
// the log are reached through statics instead, which is why SetUp prepares them before it loads
// the scene.
class JungleTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerComponentTypes();
        applyGameLayers(PhysicsWorld::get());
        // Cleared before the load, so that whatever the log holds when a test begins was written
        // while this scene was being built. The first test searches it for broken references.
        Log::clear();
        // A failed ASSERT inside the lambda leaves only the lambda, and SetUp goes on. The failure
        // is still fatal for the test, and gtest then skips the test body.
        engine.registerScene("Jungle", [](Scene&) { ASSERT_TRUE(buildSceneFile("Jungle")); });
        ASSERT_TRUE(engine.loadSceneNow("Jungle"));
        quests = engine.findFirst<missions::QuestManager>();
        ASSERT_NE(quests, nullptr);
    }

    static void walk(GameObject& o, const std::function<void(GameObject&)>& visit) {
        visit(o);
        for (GameObject* c : o.children()) walk(*c, visit);
    }
    // What a quest root holds, found as the game finds it: prey by tag and status,
    // checkpoints by tag and trigger.
    struct Holdings {
        // Borrowed pointers into the scene, good only as long as the objects under the root live.
        std::vector<GameObject*> prey, checkpoints;
    };
    // Hidden groups under the root (a spawner's templates, a carcass) never wake with it.
    static void walkShown(GameObject& o, const std::function<void(GameObject&)>& visit) {
        // The root is visited without asking whether it is active, since quest roots sleep until
        // their quest starts and a check here would find nothing. Children are judged by
        // activeSelf for the same reason: under a sleeping root none of them is active in the
        // hierarchy.
        visit(o);
        for (GameObject* c : o.children())
            if (c->activeSelf()) walkShown(*c, visit);
    }
    // The two lists are filled independently in one walk from the root down. An "Enemy" without a
    // StatusC is left out, as is a "CheckPoint" whose collider is missing or solid.
    static Holdings holdings(GameObject& root) {
        Holdings h;
        walkShown(root, [&](GameObject& o) {
            if (o.compareTag("Enemy") && o.getComponent<combat::StatusC>()) h.prey.push_back(&o);
            if (o.compareTag("CheckPoint"))
                if (const Collider* c = o.getComponent<Collider>(); c && c->isTrigger) h.checkpoints.push_back(&o);
        });
        return h;
    }
    // The animals a quest's spawners bring in while it runs, counted as kills by quest i: a
    // den's limit of copies when every template counts, one from each respawner that has a
    // spawn point to use.
    static int spawnedKills(GameObject& root, const int i) {
        int kills = 0;
        bool spawnPoint = false;
        // A walk of its own before the counting: a spawn point may come later in the tree than the
        // respawner that needs it, so a single pass would depend on the order of the children.
        walkShown(root, [&](GameObject& o) { spawnPoint = spawnPoint || o.compareTag("SpawnPoint"); });
        walkShown(root, [&](GameObject& o) {
            if (const auto* den = o.getComponent<world::spawnEnemy>(); den && !den->enemy.empty() && den->SpawnLimit > 0) {
                // Counts for the worst case. A den without spawn points starts out false, and one
                // empty template or one whose name doesn't count for quest i drops the whole den.
                // With a limit of 2 and two templates that count, it adds 2; if only one of them
                // counts, it adds 0.
                bool all = !den->spawnPoints.empty();
                for (const auto& t : den->enemy) all = all && t && combat::countsAsKill(i, t->name());
                if (all) kills += den->SpawnLimit;
            }
            // The bool from countsAsKill is added as a number, so a respawner gives 1 or 0 however
            // often it might bring its animal back.
            if (const auto* back = o.getComponent<world::RespawnMonsterC>(); back && back->enemy && spawnPoint)
                kills += combat::countsAsKill(i, back->enemy->name());
        });
        return kills;
    }
    // The result is compared directly with world y throughout the tests. It needs an active
    // terrain, which the loaded scene has to supply.
    static float groundAt(const glm::vec3& p) { return Terrain::active()->sampleHeight(p); }

    Engine engine;
    // Owned by the scene inside the engine. SetUp asserts that it was found, so the tests use it
    // unchecked.
    missions::QuestManager* quests = nullptr;
};

TEST_F(JungleTest, TheJungleBuildsWithEveryReferenceFoundAndTheWorldObjectsTheQuestsUse) {
    // Nothing is loaded here: both log checks read what SetUp's load left behind.
    EXPECT_FALSE(Log::contains("cannot point")) << "every reference in the file and its prefabs found its object";
    EXPECT_FALSE(Log::contains("has no built body"));
    // Asserted rather than expected, because the loop below indexes the first two entries.
    ASSERT_EQ(quests->CutScene.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const GameObject* scene = quests->CutScene[i].get();
        ASSERT_NE(scene, nullptr);
        EXPECT_FALSE(scene->activeSelf()) << "a cut scene waits hidden";
        // The search is told to include inactive objects, since the scene has just been shown to
        // be hidden.
        EXPECT_NE(scene->getComponentInChildren<Camera>(true), nullptr) << scene->name();
        EXPECT_NE(scene->getComponentInChildren<CameraPath>(true), nullptr) << scene->name();
    }
    ASSERT_NE(quests->companion.get(), nullptr);
    // This count also gives the next loop its worth: with no allies found, a loop over them would
    // pass without checking anything.
    EXPECT_GE(quests->companion->getComponentsInChildren<world::AIfriendC>(true).size(), 2u);
    for (const world::AIfriendC* ally : quests->companion->getComponentsInChildren<world::AIfriendC>(true))
        EXPECT_EQ(ally->master.get(), engine.findByPath("Player")) << "the clan follows the player";
    ASSERT_NE(quests->WolfKid.get(), nullptr);
    EXPECT_NE(quests->WolfKid->getComponent<world::AIfriendC>(), nullptr);
    for (const GameObject* o : {quests->FreeMode.get(), quests->FindParticles.get(), quests->HeartParticles.get()}) {
        ASSERT_NE(o, nullptr);
        EXPECT_FALSE(o->activeSelf()) << o->name();
    }
    EXPECT_GE(quests->FreeMode->getComponentsInChildren<combat::StatusC>(true).size(), 4u) << "animals to hunt in free roam";
    EXPECT_NE(quests->FindParticles->getComponent<ParticleEmitter>(), nullptr);
    EXPECT_NE(quests->HeartParticles->getComponent<ParticleEmitter>(), nullptr);
    const TerrainRecipe* ground = engine.findFirst<TerrainRecipe>();
    ASSERT_NE(ground, nullptr);
    EXPECT_GE(ground->size(), 512.0f);
}

// No root is woken here, so no spawner has run and the reinforcements must be worked out from the
// templates by spawnedKills. A failed EXPECT lets the remaining quests be checked, while a failed
// ASSERT ends the test at that quest.
TEST_F(JungleTest, EveryQuestIsCompletableByWhatItsRootHolds) {
    ASSERT_EQ(quests->Quest.size(), 27u);
    for (int i = 0; i < 27; ++i) {
        const missions::QuestReqs& q = quests->Quest[static_cast<std::size_t>(i)];
        SCOPED_TRACE("quest " + std::to_string(i) + ": " + q.QuestObjective);
        GameObject* root = q.Quest.get();
        ASSERT_NE(root, nullptr);
        EXPECT_FALSE(root->activeSelf()) << "hidden until the quest starts";
        EXPECT_FALSE(q.QuestObjective.empty());
        const glm::vec3 start = root->transform().position();
        EXPECT_NEAR(start.y, groundAt(start), 0.2f) << "the player starts on the ground";
        const Holdings h = holdings(*root);
        // The two tallies are separate. A kill needs a name that counts for this quest, while a
        // carcass needs only a deathBody, so prey of the wrong name can still feed the player. The
        // StatusC is used unchecked because holdings admits no prey without one.
        int counted = 0, carcasses = 0;
        for (const GameObject* prey : h.prey) {
            if (combat::countsAsKill(i, prey->name())) ++counted;
            if (prey->getComponent<combat::StatusC>()->deathBody) ++carcasses;
        }
        // Animals already standing under the root and those its spawners can bring in are added
        // together. A quest asking for 3 kills passes with 1 animal in place and a den good for 2.
        EXPECT_GE(counted + spawnedKills(*root, i), q.EnemyKillInLevel) << "enough animals whose names count as kills";
        // A fight (the wolves, the bear, the cheetah, the crocodile, the tiger) is fought with
        // hostile animals that strike back.
        if (i == 11 || i == 16 || i == 19 || i == 23 || i == 25 || i == 26) {
            // Only animals already standing under the root are looked at, so reinforcements can't
            // satisfy this check. One and the same animal must count as a kill, be set to attack
            // and have something to strike with.
            int hostile = 0;
            for (const GameObject* prey : h.prey) {
                const auto* ai = prey->getComponent<world::AIsetC>();
                if (combat::countsAsKill(i, prey->name()) && ai && ai->Agressive && ai->bulletPrefab) ++hostile;
            }
            EXPECT_GE(hostile, 1) << "a foe that fights back";
        }
        EXPECT_GE(carcasses, q.EatsInLevel) << "enough animals that leave a carcass";
        EXPECT_GE(static_cast<int>(h.checkpoints.size()), q.CheckPointsInLevel);
        if (q.FindTime > 0) {
            EXPECT_GE(q.CheckPointsInLevel, 1) << "a countdown only runs with a checkpoint to find";
        }
        EXPECT_GT(q.EnemyKillInLevel + q.EatsInLevel + q.CheckPointsInLevel, 0) << "a quest asks for something";
        for (GameObject* cp : h.checkpoints) {
            SCOPED_TRACE(cp->path());
            // The tree has to be kinematic while it waits, or it could be moved by physics before
            // the player shoves it. The tree test further down switches that off before it pushes.
            if (i == 5) {
                ASSERT_NE(cp->getComponent<Rigidbody>(), nullptr) << "a tree to knock down has a body";
                EXPECT_TRUE(cp->getComponent<Rigidbody>()->isKinematic);
                EXPECT_NE(cp->getComponentInChildren<MinimapMarker>(true), nullptr);
            }
            if (i == 9 || i == 21) {
                EXPECT_NE(cp->getComponentInChildren<ChestLid>(true), nullptr) << "something that opens";
                if (i == 21) EXPECT_NE(cp->name().find("Wood"), std::string::npos);
            }
            if (i == 17) {
                EXPECT_NE(cp->name().find("Rescue"), std::string::npos);
                EXPECT_NE(cp->getComponentInChildren<world::MyPatrollingAIScript>(true), nullptr) << "an animal to free";
            }
        }
        // This depends on the order of the children in the scene: putting anything ahead of the
        // mate under quest 6's root breaks it.
        if (i == 6) {
            ASSERT_FALSE(root->children().empty());
            EXPECT_NE(root->children().front()->getComponent<AnimalBody>(), nullptr) << "the mate comes first";
        }
    }
}

// The fights' reinforcements: a straggler joins the wolves of quest 16 a moment after the hunt
// starts, at one of the glade's trails; the den of quest 25 sends a wolf every 12 s, two in all.
TEST_F(JungleTest, TheWolvesReinforcementsComeOutOfTheirTrailsAndTheirDen) {
    GameObject* glade = quests->Quest[16].Quest.get();
    // The root is switched on directly, without going through the quest manager, so what follows
    // comes from the components under the root.
    glade->setActive(true);
    engine.runSeconds(2.0);
    GameObject* straggler = nullptr;
    // The pack's own animals are told from the newcomer by their parent, as a name alone could
    // match both. The tag search covers the whole scene, so the newcomer may hang anywhere but
    // directly under "Pack".
    for (GameObject* wolf : engine.findAllWithTag("Enemy"))
        if (wolf->name() == "Wolf3" && wolf->parent() != glade->findChild("Pack")) straggler = wolf;
    ASSERT_NE(straggler, nullptr);
    EXPECT_TRUE(straggler->activeInHierarchy());
    // Starts far above any real distance, so the first trail always replaces it. The smaller of
    // the two distances is kept, because either trail is a valid way in.
    float nearest = 1e9f;
    for (const char* trail : {"Trail0", "Trail1"})
        nearest = std::min(nearest, glm::distance(straggler->transform().position(), glade->findChild(trail)->transform().position()));
    EXPECT_LT(nearest, 5.0f) << "it comes in at a trail";
    // Put back to sleep before the second half, so that the wolves of quest 16 aren't about while
    // the den of quest 25 is timed.
    glade->setActive(false);

    GameObject* den = quests->Quest[25].Quest.get()->findChild("Den");
    quests->Quest[25].Quest->setActive(true);
    // Counts direct children of the den only, so it relies on the den parenting its copies to
    // itself. The templates must not match either, which the first expectation of 0 confirms.
    const auto outOfDen = [&] {
        int n = 0;
        for (GameObject* c : den->children()) n += c->compareTag("Enemy") && combat::countsAsKill(25, c->name());
        return n;
    };
    // The clock runs to 11.5 s, just short of the first wolf, then to 12.5 s, just past it, and
    // then to 36.5 s. At one wolf every 12 s a third would be due at 36 s, so a count of 2 at the
    // end shows that the limit holds and not merely that time ran out.
    engine.runSeconds(11.5);
    EXPECT_EQ(outOfDen(), 0);
    engine.runSeconds(1.0);
    EXPECT_EQ(outOfDen(), 1);
    engine.runSeconds(24.0);
    EXPECT_EQ(outOfDen(), 2) << "and no more";
}

// The river's crocodiles: one crawled up the bank, one lies in the water itself.
TEST_F(JungleTest, QuestNineteensCrocodilesLieByAndInTheRiver) {
    GameObject* root = quests->Quest[19].Quest.get();
    root->setActive(true);
    engine.runFrames(2);
    int inWater = 0, crocodiles = 0;
    for (GameObject* croc : {root->findChild("Crocodile0"), root->findChild("Crocodile1")}) {
        ASSERT_NE(croc, nullptr);
        ++crocodiles;
        const glm::vec3 at = croc->transform().position();
        // Holds for both animals: for the one in the water, the terrain height at its place is the
        // river bed.
        EXPECT_NEAR(at.y, groundAt(at), 0.3f) << croc->name() << " lies on the ground or the bed";
        for (GameObject* v : engine.findAllWithTag("Swim")) {
            const glm::vec3 d = at - v->transform().position();
            const glm::vec3 half = v->getComponent<BoxCollider>()->size * 0.5f;
            // The volume's position serves as the middle of its box in x and z and as the water's
            // surface in y. Neighbouring volumes that overlap can count the same crocodile twice,
            // so the tally is only compared with a minimum.
            if (std::abs(d.x) < half.x && std::abs(d.z) < half.z && at.y < v->transform().position().y) ++inWater;
        }
    }
    EXPECT_EQ(crocodiles, 2);
    EXPECT_GE(inWater, 1);
}

TEST_F(JungleTest, SwimVolumesLieOverWaterInShallowBeds) {
    const std::vector<GameObject*> volumes = engine.findAllWithTag("Swim");
    EXPECT_GE(volumes.size(), 10u) << "a river of reaches and a lake";
    for (GameObject* v : volumes) {
        SCOPED_TRACE(v->path());
        const WaterSurface* water = v->getComponent<WaterSurface>();
        ASSERT_NE(water, nullptr) << "drawn";
        const BoxCollider* box = v->getComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger);
        const glm::vec3 c = v->transform().position();
        // The volume's own height is taken as the water's surface. With the surface at y = 10, the
        // bed at the middle has to lie between 8 and 9.5.
        const float bed = groundAt(c);
        EXPECT_LT(bed, c.y - 0.5f) << "the bed lies under the surface";
        EXPECT_GT(bed, c.y - 2.0f) << "shallow";
        const glm::vec2 half = water->size * 0.5f;
        for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1)}) {
            // Each corner is drawn in by 1 along both world axes, so the test doesn't hang on the
            // exact rim. A surface of 20 by 8 is sampled at 9 and 3 from its middle.
            const glm::vec3 inside = c + glm::vec3(corner.x * (half.x - 1.0f), 0.0f, corner.y * (half.y - 1.0f));
            EXPECT_LT(groundAt(inside), c.y) << "water reaches the edge of its volume";
        }
    }
}

TEST_F(JungleTest, AKilledHareLeavesACarcassToEatWhereItFell) {
    GameObject* root = quests->Quest[0].Quest.get();
    ASSERT_NE(root, nullptr);
    root->setActive(true);
    engine.runFrames(3);
    GameObject* hare = root->findChild("Hare0");
    ASSERT_NE(hare, nullptr);
    EXPECT_NE(hare->findChild("Body"), nullptr);
    // Copied before the blow, because the hare no longer exists when the carcass is compared with
    // the place. The hare and status pointers must not be used once the frames after the damage
    // have run.
    const glm::vec3 fell = hare->transform().position();
    combat::StatusC* status = hare->getComponent<combat::StatusC>();
    ASSERT_NE(status, nullptr);
    status->OnDamage(10000, 0);
    engine.runFrames(2);
    GameObject* carcass = engine.find("CarcassJungleHare");
    ASSERT_NE(carcass, nullptr) << "the carcass is shown in the world";
    EXPECT_TRUE(carcass->activeInHierarchy());
    EXPECT_TRUE(carcass->compareTag("DeathBody"));
    EXPECT_LT(glm::distance(carcass->transform().position(), fell), 0.5f);
    const BoxCollider* box = carcass->getComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger) << "the trigger sits on the tagged object";
    const Rigidbody* body = carcass->getComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    // Kinematic and without gravity, the carcass stays where it was put, although its collider is
    // a trigger that no ground would hold up.
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(body->useGravity);
    ASSERT_NE(carcass->getComponent<world::DestroyObjectC>(), nullptr);
    EXPECT_NE(carcass->findChild("Body"), nullptr) << "it looks like the hare";
    const AnimalStates* states = carcass->getComponent<AnimalStates>();
    ASSERT_NE(states, nullptr);
    ASSERT_NE(states->bodyAnimator(), nullptr);
    EXPECT_EQ(states->bodyAnimator()->currentStateName(), "Death");
    // One animal was killed, so the exact 1 also rules out a death being counted twice.
    EXPECT_EQ(quests->enemyDead, 1) << "the hare counted in quest 0";
    EXPECT_EQ(engine.find("Hare0"), nullptr) << "the living hare is gone";
    engine.runSeconds(10.0);
    EXPECT_NE(engine.find("CarcassJungleHare"), nullptr) << "it waits to be eaten";
}

TEST_F(JungleTest, RoamingPreyWalksWithItsWalkClipAndAChestOpensOnItsFlag) {
    GameObject* root = quests->Quest[10].Quest.get();
    root->setActive(true);
    engine.runFrames(2);
    GameObject* boar = root->findChild("Boar0");
    ASSERT_NE(boar, nullptr);
    auto* roam = boar->getComponent<world::MyPatrollingAIScript>();
    ASSERT_NE(roam, nullptr);
    // Called by hand, so the test needn't wait for the boar to set off of its own accord.
    roam->RandomTurning();
    engine.runFrames(2);
    const Animator* body = boar->getComponent<AnimalStates>()->bodyAnimator();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->getBool("walk"));
    const glm::vec3 from = boar->transform().position();
    engine.runSeconds(1.0);
    EXPECT_GT(glm::distance(boar->transform().position(), from), 0.5f) << "it walks off through its controller";
    const glm::vec3 at = boar->transform().position();
    EXPECT_NEAR(at.y, groundAt(at), 0.3f) << "on its feet on the ground";

    GameObject* chests = quests->Quest[9].Quest.get();
    chests->setActive(true);
    engine.runFrames(2);
    // Searched without asking for hidden objects, so the root must already be awake.
    ChestLid* lid = chests->getComponentInChildren<ChestLid>();
    ASSERT_NE(lid, nullptr);
    // The flag is set on the animator of the lid's own object, and a second is then allowed for
    // the movement before the lid has to be fully open.
    lid->gameObject().getComponent<Animator>()->setBool("Open", true);
    engine.runSeconds(1.0);
    EXPECT_FLOAT_EQ(lid->opened(), 1.0f);
}

TEST_F(JungleTest, PathsLieOnTheGroundFromEndToEnd) {
    engine.runFrames(1);
    const std::vector<Trail*> trails = engine.findAll<Trail>();
    ASSERT_GE(trails.size(), 5u);
    for (const Trail* trail : trails) {
        SCOPED_TRACE(trail->gameObject().path());
        // Resampled here with the same step constant that the trail defines, to know how many
        // cross-sections to expect. The first and last points must come through exactly, so they
        // are compared without a tolerance.
        const std::vector<glm::vec2> centres = Trail::resample(trail->points, Trail::kStep);
        ASSERT_GE(centres.size(), 2u);
        EXPECT_EQ(centres.front(), trail->points.front());
        EXPECT_EQ(centres.back(), trail->points.back()) << "the path reaches its end";
        std::size_t vertices = 0;
        for (const MeshRenderer* piece : trail->gameObject().getComponentsInChildren<MeshRenderer>()) {
            ASSERT_NE(piece->mesh, nullptr);
            EXPECT_FALSE(piece->mesh->indices.empty());
            for (const Vertex& v : piece->mesh->vertices) {
                // Vertex positions are compared with the terrain as they stand, without the
                // piece's transform, so the meshes have to be laid out in world coordinates.
                EXPECT_NEAR(v.position.y, groundAt(v.position) + trail->lift, 0.01f);
                // An upward part over 0.5 means that the normal leans less than 60 degrees from
                // straight up, which also catches triangles lit from below.
                EXPECT_GT(v.normal.y, 0.5f);
            }
            vertices += piece->mesh->vertices.size();
        }
        // Two edges a cross-section; a piece repeats the section it ends on.
        EXPECT_GE(vertices, 2 * centres.size()) << "every cross-section is laid";
    }
    EXPECT_TRUE(Trail::resample({}, 2.0f).empty());
    // Two steps of 2 m cover only 4 m, so a third is needed, and three steps have four points.
    EXPECT_EQ(Trail::resample({{0, 0}, {0, 5}}, 2.0f).size(), 4u) << "a 5 m line in steps of at most 2 m";
}

// A body on the player's layer walking through a quest's checkpoint, onto a carcass and into
// the river hears each of them by its tag, as the predator's actions need.
TEST_F(JungleTest, ThePlayersBodySensesCheckpointsCarcassesAndWater) {
    GameObject& body = GameObject::create("Walker");
    body.setLayer(LayerNames::find("player"));
    auto& controller = body.addComponent<CharacterController>();
    controller.radius = 0.45f;
    controller.height = 1.3f;
    // Half of the 1.3 height, which puts the bottom of the capsule at the object's origin. A
    // position on the ground therefore means feet on the ground.
    controller.center = {0, 0.65f, 0};
    Senses& senses = body.addComponent<Senses>();
    // The body is set 3 above the target, given two frames there, then moved down by 4 through its
    // controller, so that it enters the volume by moving and not by appearing inside it. The extra
    // 1 makes sure it gets down to the ground. The last frames give the trigger events time to
    // arrive.
    const auto walkTo = [&](const glm::vec3& to) {
        body.transform().setPosition(to + glm::vec3(0, 3, 0));
        engine.runFrames(2);
        controller.move(glm::vec3(0, -4, 0));
        engine.runFrames(3);
    };
    GameObject* root = quests->Quest[2].Quest.get();
    root->setActive(true);
    engine.runFrames(2);
    walkTo(root->findChild("CheckPoint0")->transform().position());
    // The copy is made from the carcass that lies hidden under quest 0's hare, so renaming
    // anything along that path breaks this test. The quaternion has w first, so it means no
    // rotation.
    GameObject* carcass = engine.instantiate(*engine.findByPath("Quests/Quest0/Hare0/Leftovers/CarcassJungleHare"),
                                             root->transform().position() + glm::vec3(30, 0, 30), glm::quat(1, 0, 0, 0));
    ASSERT_NE(carcass, nullptr);
    glm::vec3 on = carcass->transform().position();
    // The carcass was placed at the height of the quest's start, but the ground 30 further along x
    // and z may be higher or lower.
    on.y = groundAt(on);
    carcass->transform().setPosition(on);
    engine.runFrames(2);
    walkTo(on);
    const GameObject* water = engine.findWithTag("Swim");
    ASSERT_NE(water, nullptr);
    walkTo(water->transform().position());
    // The whole list is compared, so the order matters, and a volume entered twice or any other
    // trigger on the way fails the test too.
    EXPECT_EQ(senses.entered, (std::vector<std::string>{"CheckPoint", "DeathBody", "Swim"}));
}

// What the predator does to a marked tree in quest 5: the trigger turns solid, the body
// wakes under gravity and a shove along the predator's heading lays the tree down.
TEST_F(JungleTest, AMarkedTreeShovedOverFallsAndLiesOnTheGround) {
    GameObject* root = quests->Quest[5].Quest.get();
    root->setActive(true);
    engine.runFrames(2);
    GameObject* tree = root->findChild("CheckPoint0");
    ASSERT_NE(tree, nullptr);
    auto* box = tree->getComponent<BoxCollider>();
    auto* body = tree->getComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    // Kept from before the push, to measure how far the tree has travelled.
    const glm::vec3 standing = tree->transform().position();
    EXPECT_NEAR(standing.y, groundAt(standing), 0.05f) << "it stands on the ground";
    // The box must be solid before gravity acts, or the tree would sink through the ground. The
    // body must stop being kinematic before the push, since forces don't move a kinematic body.
    box->isTrigger = false;
    body->isKinematic = false;
    body->useGravity = true;
    const glm::vec3 heading = root->transform().forward();
    body->addForce(heading * 1500.0f);
    body->addTorque(heading * 500.0f);
    engine.runSeconds(4.0);
    // The tree's own up axis in the world. Its y is the cosine of the lean, so less than 0.5 means
    // tipped by more than 60 degrees.
    const glm::vec3 up = tree->transform().rotation() * glm::vec3(0, 1, 0);
    EXPECT_LT(up.y, 0.5f) << "the tree lies down";
    const glm::vec3 lying = tree->transform().position();
    // Measured in x and z only, so that the drop in height doesn't count as distance travelled.
    EXPECT_LT(glm::distance(glm::vec2(lying.x, lying.z), glm::vec2(standing.x, standing.z)), 8.0f) << "near where it stood";
    EXPECT_GT(lying.y, groundAt(lying) - 1.0f) << "on the ground, not through it";
}

// The den is a cave mouth: open to the south, walled on the other sides under its roof, dug
// into a real rock face, with quest 8's last mark just before it.
TEST_F(JungleTest, TheDenOpensUnderACliffWithQuestEightsMarkBeforeItsMouth) {
    GameObject* den = engine.findByPath("Landmarks/Den");
    ASSERT_NE(den, nullptr);
    engine.runFrames(2);
    // The rays start a little above the floor and slightly towards the back, which is +z. The
    // mouth faces -z.
    const glm::vec3 inside = den->transform().position() + glm::vec3(0.0f, 0.8f, 0.5f);
    PhysicsWorld& physics = PhysicsWorld::get();
    RaycastHit hit;
    // Triggers are ignored because quest 8's mark lies in front of the mouth, within the ray's 12
    // units, and would otherwise pass for an obstacle.
    EXPECT_FALSE(physics.raycast(inside, {0, 0, -1}, hit, 12.0f, kAllLayers, QueryTriggers::Ignore))
        << "the way in is blocked by " << (hit.gameObject ? hit.gameObject->path() : "");
    for (const glm::vec3 wall : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1)})
        EXPECT_TRUE(physics.raycast(inside, wall, hit, 6.0f, kAllLayers, QueryTriggers::Ignore)) << "a wall along " << wall.z;
    // The rock behind stands well over the den, steep enough to be bare rock.
    const glm::vec3 at = den->transform().position();
    EXPECT_GT(groundAt(at + glm::vec3(0, 0, 17)) - groundAt(at), 8.0f);
    // Begins at 1, the upward part of a flat ground's normal, and keeps the smallest value found
    // from 5 to 16 behind the den. Ending below 0.5 means that at least one sample slopes by more
    // than 60 degrees.
    float steepest = 1.0f;
    for (float z = 5.0f; z < 17.0f; z += 1.0f)
        steepest = std::min(steepest, Terrain::active()->data->normalAt(at.x, at.z + z).y);
    EXPECT_LT(steepest, 0.5f);

    // The mark lies before the mouth, out under the sky: the camera that turns to the animal
    // when the quest is done stands in the sun, not in the dark under the roof.
    const GameObject* mark = engine.findByPath("Quests/Quest8/CheckPoint0");
    ASSERT_NE(mark, nullptr);
    // Points from the mark to the den, so a positive z puts the mark on the mouth's side. The two
    // limits work together: a mark 8 out in front may be only about 4 off to the side before the
    // length passes 9.
    const glm::vec3 before = at - mark->transform().position();
    EXPECT_GT(before.z, 5.0f);
    EXPECT_LT(glm::length(before), 9.0f);
}

// Nothing of the world's rock walls, its clearings' boulders and logs or its lake's
// crocodiles lies on a quest's ground: every start and every mark keeps clear of the cliffs'
// feet, no boulder or log stands on the way from a start to its marks and animals, and the
// crocodiles lie in the lake's water far from all of them, hostile to whatever comes near.
TEST_F(JungleTest, CliffsClearingPropsAndTheLakesCrocodilesKeepClearOfEveryQuest) {
    const TerrainRecipe* recipe = engine.findFirst<TerrainRecipe>();
    ASSERT_NE(recipe, nullptr);
    ASSERT_GE(recipe->cliffs.size(), 3u);
    // Every quest's start and checkpoints, each with its path for the failure message. Gathered
    // once, as both the cliffs and the lake's crocodiles are measured against them.
    std::vector<std::pair<std::string, glm::vec3>> places;
    for (const auto& q : quests->Quest) {
        GameObject* root = q.Quest.get();
        ASSERT_NE(root, nullptr);
        places.emplace_back(root->path(), root->transform().position());
        for (GameObject* mark : holdings(*root).checkpoints) places.emplace_back(mark->path(), mark->transform().position());
    }
    for (const Cliff& cliff : recipe->cliffs)
        for (const auto& [path, p] : places) {
            // Finds the nearest point on the cliff's line from above, with t clamped so that
            // places beyond either end are measured to that end. Width and face are then taken
            // off: with 3 and 4, a place must be more than 15 from the line.
            const glm::vec2 ab = cliff.to - cliff.from, ap = glm::vec2(p.x, p.z) - cliff.from;
            const float t = std::clamp(glm::dot(ap, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
            EXPECT_GT(glm::length(ap - ab * t) - cliff.width - cliff.face, 8.0f) << path << " at a cliff's foot";
        }

    // Distance on the map from p to the stretch a to b, ignoring height. From (0,0) to (10,0), the
    // point (4,3) gives t = 0.4 and a distance of 3, while (13,4) is held at t = 1 and gives 5. If
    // a and b coincide, t stays 0, which avoids a division by zero and leaves the plain distance
    // to a.
    const auto segmentDistance = [](const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
        const glm::vec2 ab(b.x - a.x, b.z - a.z), ap(p.x - a.x, p.z - a.z);
        const float t = glm::dot(ab, ab) > 0.0f ? std::clamp(glm::dot(ap, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
        return glm::length(ap - ab * t);
    };
    GameObject* props = engine.findByPath("Landmarks/Clearings");
    ASSERT_NE(props, nullptr);
    EXPECT_GE(props->children().size(), 60u) << "a few round each of the 27 clearings";
    for (const auto& q : quests->Quest) {
        GameObject& root = *q.Quest.get();
        // Animals are found by their AnimalBody and not by the "Enemy" tag, so those that aren't
        // prey keep a clear way too. The root is left out because it is the start of each line.
        std::vector<glm::vec3> aims;
        walkShown(root, [&](GameObject& o) {
            if (&o != &root && (o.compareTag("CheckPoint") || o.getComponent<AnimalBody>())) aims.push_back(o.transform().position());
        });
        for (GameObject* prop : props->children())
            for (const glm::vec3& aim : aims)
                EXPECT_GT(segmentDistance(prop->transform().position(), root.transform().position(), aim), 4.0f)
                    << prop->path() << " stands on the way of " << root.path();
    }

    // The lake is recognised as the swim volume with the greatest x size, so a river reach made
    // wider than it in x would be taken for the lake.
    GameObject* lake = nullptr;
    for (GameObject* v : engine.findAllWithTag("Swim"))
        if (!lake || v->getComponent<BoxCollider>()->size.x > lake->getComponent<BoxCollider>()->size.x) lake = v;
    ASSERT_NE(lake, nullptr);
    GameObject* crocodiles = engine.findByPath("Landmarks/LakeCrocodiles");
    ASSERT_NE(crocodiles, nullptr);
    ASSERT_EQ(crocodiles->children().size(), 3u);
    for (GameObject* croc : crocodiles->children()) {
        SCOPED_TRACE(croc->path());
        EXPECT_TRUE(croc->compareTag("Enemy"));
        const auto* ai = croc->getComponent<world::AIsetC>();
        ASSERT_NE(ai, nullptr);
        EXPECT_TRUE(ai->Agressive);
        EXPECT_EQ(croc->getComponent<AnimalBody>()->species, "crocodile");
        // Only x and z are compared, and each crocodile must be at least 5 in from the box's
        // sides: with a half size of 30, no more than 25 from the middle.
        const glm::vec3 d = croc->transform().position() - lake->transform().position();
        const glm::vec3 half = lake->getComponent<BoxCollider>()->size * 0.5f;
        EXPECT_TRUE(std::abs(d.x) < half.x - 5.0f && std::abs(d.z) < half.z - 5.0f) << "well out in the water";
        for (const auto& [path, p] : places)
            EXPECT_GT(glm::length(glm::vec2(p.x, p.z) - glm::vec2(croc->transform().position().x, croc->transform().position().z)),
                      40.0f) << path;
    }
}

}  // namespace
}  // namespace apex::content
