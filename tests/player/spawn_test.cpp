// Putting the player and its pet into a scene, the experience giver and the layout's
// reference holder.

#include <gtest/gtest.h>

#include "../GameWorldTest.h"

#include "combat/AttackTriggerC.h"
#include "combat/PlayerMecanimAnimationC.h"
#include "combat/StatusC.h"
#include "platform/core/core.h"
#include "platform/input/Input.h"
#include "platform/kit/AttackStatus.h"
#include "platform/kit/FollowCamera.h"
#include "platform/store/store.h"
#include "player/GainEXPC.h"
#include "player/GameController.h"
#include "player/GamePlay.h"
#include "player/SpawnPetC.h"
#include "player/SpawnPlayerC.h"
#include "world/AIfriendC.h"

namespace apex::test {
namespace {

// Each test gets a world with an empty scene named Jungle, so every object in it is one the test
// placed. Most of the work under test happens inside engine frames, which is why the tests set
// objects up first, run a few frames and only then check. The static onLoadGame flag belongs to
// the process and not to the engine, so SetUp and TearDown both put it back to false.
class Spawn : public GameWorldTest {
protected:
    void SetUp() override {
        openWorld(5);
        engine->registerScene("Jungle", [](Scene&) {});
        engine->loadSceneNow("Jungle");
        // A static keeps its value from one test to the next. Left at true, it would make the
        // first spawner of this test leave a carried-over player where it stands.
        player::SpawnPlayerC::onLoadGame = false;
    }
    void TearDown() override {
        player::SpawnPlayerC::onLoadGame = false;
        GameWorldTest::TearDown();
    }

    // Pass on = false for a template: an inactive object is not counted by the tag lookup, so a
    // template tagged Player does not pass for a living player.
    GameObject& object(const std::string& name, const glm::vec3& at = glm::vec3(0.0f), const bool on = true) {
        GameObject& o = GameObject::create(name);
        o.transform().setPosition(at);
        o.setActive(on);
        return o;
    }
    // With the default empty handle the spawner has nothing to copy, which suits the tests that
    // already hold a player.
    GameObject& spawner(const glm::vec3& at, const Handle<GameObject>& templateObject = {}) {
        GameObject& o = object("SpawnPlayer", at);
        o.addComponent<player::SpawnPlayerC>().player = templateObject;
        return o;
    }
    std::size_t players() const { return engine->findAllWithTag("Player").size(); }
    // The -1 defaults make a coordinate that was never stored visible. With a default of 0, a
    // missing PlayerY would pass for the real 0 of a player standing at (1, 0, 1).
    static glm::vec3 rememberedPosition() {
        return {Prefs::getFloat("PlayerX", -1.0f), Prefs::getFloat("PlayerY", -1.0f), Prefs::getFloat("PlayerZ", -1.0f)};
    }
};

// The template carries the Player tag itself but is inactive. A count of one together with a found
// object that differs from the template shows that a copy was made and the template was not simply
// switched on.
TEST_F(Spawn, AnEmptySceneGetsOnePlayerHookedToTheFollowCamera) {
    GameObject& templateObject = object("PlayerTemplate", {}, false);
    templateObject.setTag("Player");
    templateObject.addComponent<combat::StatusC>();
    GameObject& camera = object("Camera");
    camera.setTag("MainCamera");
    auto& follow = camera.addComponent<FollowCamera>();
    spawner({5.0f, 1.0f, -3.0f}, templateObject);
    engine->runFrames(2);

    ASSERT_EQ(players(), 1u);
    GameObject* made = engine->findWithTag("Player");
    EXPECT_NE(made, &templateObject);
    EXPECT_EQ(made->transform().position(), glm::vec3(5.0f, 1.0f, -3.0f));
    EXPECT_EQ(follow.target.get(), made);
    EXPECT_EQ(rememberedPosition(), glm::vec3(5.0f, 1.0f, -3.0f));
    EXPECT_TRUE(Input::pointerLocked());
    EXPECT_FALSE(Input::pointerVisible());

    // A second spawner in the same scene finds the player and makes none.
    spawner({9.0f, 0.0f, 9.0f}, templateObject);
    engine->runFrames(2);
    EXPECT_EQ(players(), 1u);
}

// The tagged player is the child Body, yet it is the root above it that has to move. The target is
// the object named by spawnPointName, so the expected place is the gate at (20, 2, 4) and never
// the spawner's own (50, 0, 50).
TEST_F(Spawn, ACarriedOverPlayerMovesToItsSpawnPointExceptOnceAfterALoadedGame) {
    GameObject& root = object("PlayerRoot", {1.0f, 0.0f, 1.0f});
    GameObject& body = object("Body");
    body.setParent(&root, false);
    body.setTag("Player");
    body.addComponent<combat::StatusC>().spawnPointName = "Gate";
    GameObject& gate = object("Gate", {20.0f, 2.0f, 4.0f});
    gate.transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));

    struct Case {
        const char* name;
        bool loadingSavedGame;
        glm::vec3 expected;
    };
    // The order of the rows matters because the same root goes through both. The saved-game row
    // needs it still at (1, 0, 1); run second, it would find the root already at the gate.
    const Case cases[] = {
        {"saved game loading", true, {1.0f, 0.0f, 1.0f}},
        {"next scene change", false, {20.0f, 2.0f, 4.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player::SpawnPlayerC::onLoadGame = c.loadingSavedGame;
        GameObject& s = spawner({50.0f, 0.0f, 50.0f});
        engine->runFrames(2);
        EXPECT_EQ(players(), 1u);
        EXPECT_EQ(root.transform().position(), c.expected);
        EXPECT_EQ(rememberedPosition(), body.transform().position());
        // In the first row the flag was true before the frames ran, so false here means the
        // spawner used it up. That is what limits the exception to a single scene.
        EXPECT_FALSE(player::SpawnPlayerC::onLoadGame);
        // The old spawner has to be gone before the next row adds its own, so that one spawner at
        // a time acts on the player. The extra frame lets the removal finish.
        destroy(s);
        engine->runFrames(1);
    }
    // The dot product of two unit quaternions is 1 when they describe the same turn. An unturned
    // root against the gate's 90 degrees would give cos 45°, about 0.707, so this catches a move
    // that forgets the rotation.
    EXPECT_NEAR(glm::dot(root.transform().rotation(), gate.transform().rotation()), 1.0f, 1e-5f);
}

TEST_F(Spawn, ThePlayersOwnCameraIsTheOnlyMainCameraLeft) {
    GameObject& own = object("OwnCamera");
    own.setTag("MainCamera");
    GameObject& other = object("SceneCamera");
    other.setTag("MainCamera");
    GameObject& wolf = object("Wolf");
    wolf.addComponent<combat::StatusC>();
    // This link is what marks a camera as the player's own. Both cameras carry the same MainCamera
    // tag, so the tag alone could not tell which one to keep.
    wolf.addComponent<combat::AttackTriggerC>().Maincam = own;
    wolf.setTag("Player");
    spawner({});
    engine->runFrames(2);
    EXPECT_EQ(engine->findByPath("SceneCamera"), nullptr);
    EXPECT_NE(engine->findByPath("OwnCamera"), nullptr);
}

// The shooter's AttackTriggerC remembers its current pet, and that link lets a second summon find
// the first pet. The first is killed through its StatusC and not removed at once, so the test
// checks death and disappearance separately.
TEST_F(Spawn, ASecondPetKillsTheFirst) {
    GameObject& shooter = object("Wolf");
    shooter.addComponent<combat::StatusC>();
    auto& attack = shooter.addComponent<combat::AttackTriggerC>();
    shooter.transform().setRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    GameObject& petTemplate = object("Fox", {}, false);
    auto& petStatus = petTemplate.addComponent<combat::StatusC>();
    petStatus.useMecanim = true;
    petStatus.maxHealth = 30;
    petStatus.health = 30;
    petTemplate.addComponent<world::AIfriendC>().useMecanim = true;

    // Plays one use of the skill: AttackStatus names the shooter, and the frames let SpawnPetC
    // copy the template and store the copy in the shooter's pet link. The summon object must have
    // removed itself by then.
    const auto summon = [&](const glm::vec3& at) {
        GameObject& skill = object("SummonPet", at);
        skill.addComponent<AttackStatus>().shooter = shooter;
        auto& pet = skill.addComponent<player::SpawnPetC>();
        pet.petPrefab = petTemplate;
        engine->runFrames(2);
        EXPECT_EQ(engine->findByPath("SummonPet"), nullptr) << "the summon removes itself";
    };
    summon({2.0f, 0.0f, 0.0f});
    // A handle and not a reference, because the pet is destroyed later in this test. The handle
    // then turns false, while a reference would dangle.
    const Handle<GameObject> first = attack.pet;
    ASSERT_TRUE(first);
    // The summon stood at height 0, so 0.3 is the lift the pet gets above the point it is summoned
    // at.
    EXPECT_NEAR(first->transform().position().y, 0.3f, 1e-5f);
    EXPECT_EQ(first->getComponent<world::AIfriendC>()->master.get(), &shooter);
    EXPECT_NEAR(glm::dot(first->transform().rotation(), shooter.transform().rotation()), 1.0f, 1e-5f);

    summon({4.0f, 0.0f, 0.0f});
    const Handle<GameObject> second = attack.pet;
    ASSERT_TRUE(second);
    EXPECT_NE(second.get(), first.get());
    // The first pet is dead but still in the scene at this point, which allows its StatusC to be
    // read. It disappears at some time within the 5.2 seconds that follow.
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->getComponent<combat::StatusC>()->dead);
    EXPECT_FALSE(second->getComponent<combat::StatusC>()->dead);
    engine->runSeconds(5.2);
    EXPECT_FALSE(first) << "the old pet is gone after its death";
    EXPECT_TRUE(second);
}

// The starting 10 plus the 20 given makes 30, far below the maximum of 1000. Three frames run
// before the check, so a giver that paid on two of them would show 50.
TEST_F(Spawn, AnExperienceGiverPaysThePlayerOnceAndTheControllerFindsItsPieces) {
    GameObject& master = object("Mate");
    master.setTag("Master");
    GameObject& wolf = object("Wolf");
    auto& status = wolf.addComponent<combat::StatusC>();
    status.exp = 10;
    status.maxExp = 1000;
    auto& actions = wolf.addComponent<player::GamePlay>();
    auto& attack = wolf.addComponent<combat::AttackTriggerC>();
    wolf.setTag("Player");
    auto& holder = object("GameController").addComponent<player::GameController>();
    object("Reward").addComponent<player::GainEXPC>().expGain = 20;
    engine->runFrames(3);
    EXPECT_EQ(status.exp, 30);
    EXPECT_EQ(holder.Player.get(), &wolf);
    EXPECT_EQ(holder.Master.get(), &master);
    EXPECT_EQ(holder.gamePlay.get(), &actions);
    EXPECT_EQ(holder.Attack.get(), &attack);
    // The wolf was built without a PlayerMecanimAnimationC, so the holder has to leave this link
    // empty while it still fills the others.
    EXPECT_FALSE(holder.playerAnim) << "the player has no animation driver here";

    // With nobody tagged "Player" the giver gives nothing.
    wolf.setTag("Untagged");
    // The wolf keeps its StatusC and has lost nothing but the tag, so an unchanged 30 means that
    // it no longer counts as the player.
    object("Reward2").addComponent<player::GainEXPC>();
    engine->runFrames(2);
    EXPECT_EQ(status.exp, 30);
}

}  // namespace
}  // namespace apex::test
