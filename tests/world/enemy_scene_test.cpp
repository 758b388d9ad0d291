// A wolf, a cat and the cat's pup written as a scene file the way a designer writes an
// enemy: the fields by their names, the bite template and the health bar by path.

#include <gtest/gtest.h>

#include "AnimalScene.h"
#include "content/ContentTypes.h"
#include "platform/scenefile/SceneFile.h"

using namespace apex;
using namespace apex::test;

namespace {

// The wolf starts 6 units from the cat along z, and the pup stands 3 units to the cat's side.
// References such as Wolf/Bite are paths from a root object down through the parent links, so
// renaming an object here means changing the paths that lead to it, in this text and in the test
// below.
constexpr const char* kFight = R"(
[[object]]
name = "Cat"
tag = "Player"
position = [0, 1, -6]
[[object.component]]
type = "CharacterController"
[[object.component]]
type = "StatusC"
maxHealth = 100
health = 100

[[object]]
name = "Wolf"
position = [0, 1, 0]
[[object.component]]
type = "CharacterController"
[[object.component]]
type = "StatusC"
maxHealth = 80
health = 80
atk = 9
[[object.component]]
type = "AIsetC"
Agressive = true
approachDistance = 2.5
speed = 5
attackAnimation = []
bulletPrefab = "Wolf/Bite"
attackCast = 0.3
attackDelay = 0.5
[[object.component]]
type = "PatrollingAiC"
Target = "Wolf/Marker"

[[object]]
name = "Bite"
parent = "Wolf"
active = false
[[object.component]]
type = "AttackStatus"

[[object]]
name = "Marker"
parent = "Wolf"

[[object]]
name = "HealthBar"
parent = "Wolf"
[[object.component]]
type = "Canvas"

[[object]]
name = "Pup"
position = [3, 1, -6]
[[object.component]]
type = "CharacterController"
[[object.component]]
type = "StatusC"
maxHealth = 50
health = 50
atk = 4
[[object.component]]
type = "AIfriendC"
master = "Cat"
approachDistance = 2.5
attackAnimation = [""]
attackPrefab = "Pup/Claw"

[[object]]
name = "Claw"
parent = "Pup"
active = false
[[object.component]]
type = "AttackStatus"
)";

}  // namespace

TEST(EnemyScene, AWolfWrittenInASceneFileHuntsTheCatAndThePupFightsIt) {
    content::registerComponentTypes();
    Engine engine;
    FreshGlobals globals;
    makeGround();
    const SceneFileRead read = SceneFile::parse(kFight, "fight.toml", nullptr);
    ASSERT_TRUE(read.error.empty()) << read.error;
    read.file->build();
    engine.runSeconds(3.0);

    GameObject* wolf = engine.findByPath("Wolf");
    ASSERT_TRUE(wolf);
    const auto* ai = wolf->getComponent<world::AIsetC>();
    // The scene text sets no HealthCanvas, so the component must have found the canvas on the
    // wolf's child by itself.
    EXPECT_EQ(ai->HealthCanvas.get(), engine.findByPath("Wolf/HealthBar")->getComponent<Canvas>());
    EXPECT_TRUE(ai->HealthCanvas->enabled()) << "engaged, its bar shows";
    // Marker is written without active = false, so being inactive here is the work of the running
    // components.
    EXPECT_FALSE(engine.findByPath("Wolf/Marker")->activeSelf());
    // The 9 is written on StatusC only; the AI has to take it over from there.
    EXPECT_EQ(ai->atk, 9);
    int wolfBites = 0, pupClaws = 0;
    for (const AttackStatus* a : spawnedAttacks()) {
        // A comparison adds 1 or 0. The scene gives neither the wolf nor the pup a tag, so the
        // sides Enemy and Player must come from running code.
        wolfBites += a->shooter.get() == wolf && a->shooterTag == "Enemy";
        pupClaws += a->shooter.get() == engine.findByPath("Pup") && a->shooterTag == "Player";
    }
    EXPECT_GE(wolfBites, 2) << "the wolf without attack clips still bites";
    EXPECT_GE(pupClaws, 1);
}
