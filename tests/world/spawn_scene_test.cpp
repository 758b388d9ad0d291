// The spawners as a world file sets them up: hidden templates placed from prefabs, the
// wave spawner with its sphere, the activator and a respawner, read by the scene reader.

#include <cmath>

#include "SpawnWorld.h"
#include "content/ContentTypes.h"
#include "platform/scenefile/PrefabLibrary.h"
#include "platform/scenefile/SceneFile.h"

using namespace apex;
using namespace apex::test;

namespace {

// The activator, the spawner and the respawner all refer to the same hidden wolf by its path. The
// trigger sphere's radius of 60 is well beyond spawnRadiusMax, so copies start inside it.
constexpr const char* kSnowCorner = R"(
[[object]]
name = "FreeMode"
[[object.component]]
type = "ActiveEnemyAfterTime"
Activetime = 2
Enemy = ["FreeMode/Wolf"]

[[object]]
name = "Wolf"
parent = "FreeMode"
prefab = "Wolf"
tag = "Enemy"
active = false

[[object]]
name = "Cave"
tag = "SpawnPoint"
position = [-20, 4, -20]

[[object]]
name = "SpawnSystem"
position = [10, 0, 5]
[[object.component]]
type = "SphereCollider"
isTrigger = true
radius = 60
[[object.component]]
type = "SpawnSystem"
enemyPrefab = ["FreeMode/Wolf"]
SpawnerTag = "Enemy"
maxEnemies = 3
spawnRadiusMin = 12
spawnRadiusMax = 18
spawnHeightOffset = 0.5
destroyer = "SpawnSystem"

[[object]]
name = "Respawner"
[[object.component]]
type = "RespawnMonsterC"
enemy = "FreeMode/Wolf"
randomPoint = 0
)";

}  // namespace

TEST_F(SpawnWorld, AWorldFileSetsUpTheSpawnersAndTheirCopiesComeFromThePrefab) {
    // The type names in the scene text can only be turned into components once they are
    // registered, so this comes before the parse and the build.
    content::registerComponentTypes();
    PrefabLibrary prefabs("/nonexistent");
    prefabs.add(enemyPrefab("Wolf", 3.0f));
    const SceneFileRead read = SceneFile::parse(kSnowCorner, "snow-corner.toml", &prefabs);
    ASSERT_TRUE(read.error.empty()) << read.error;
    read.file->build();
    GameObject* wolf = engine->findByPath("FreeMode/Wolf");
    ASSERT_NE(wolf, nullptr);
    wolf->getComponent<combat::StatusC>()->health = 7;  // the template was hurt before it slept

    // The activator wakes the template only at 2 s, so at 1.6 s the wolf found is the respawner's
    // copy. Its health of 100, not 7, shows that it was not cloned from the hurt template.
    seconds(1.6);
    const GameObject* back = engine->find("Wolf");
    ASSERT_NE(back, nullptr) << "the respawner's copy, named as the template";
    EXPECT_EQ(back->transform().position(), glm::vec3(-20.0f, 4.0f, -20.0f));
    EXPECT_EQ(back->getComponent<combat::StatusC>()->health, 100);

    seconds(1.0);
    EXPECT_TRUE(wolf->activeSelf()) << "woken by the activator after 2 s";
    const auto copies = pooled();
    ASSERT_EQ(copies.size(), 3u) << "one pass of maxEnemies";
    for (const GameObject* copy : copies) {
        const glm::vec3 p = copy->transform().position();
        const float d = std::hypot(p.x - 10.0f, p.z - 5.0f);
        EXPECT_GE(d, 12.0f - 1e-3f);
        EXPECT_LE(d, 18.0f + 1e-3f);
        // The prefab is 3 high, so a copy stands half of that, 1.5, plus the offset of 0.5 above
        // the ground: with ground at 4, y is 6.
        EXPECT_NEAR(p.y, groundHeight(p.x, p.z) + 1.5f + 0.5f, 1e-2f);
        EXPECT_EQ(copy->getComponent<combat::StatusC>()->health, 100);
    }
    // This brings the total to 3.1 s, just past the respawner's removal.
    seconds(0.5);
    EXPECT_EQ(engine->find("Respawner"), nullptr) << "gone 1.5 s after its spawn";
}
