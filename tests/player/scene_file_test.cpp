// The player's spawner and HUD as a world file places them.

#include <gtest/gtest.h>

#include "../GameWorldTest.h"

#include "combat/StatusC.h"
#include "content/ContentTypes.h"
#include "platform/core/core.h"
#include "platform/scenefile/PrefabLibrary.h"
#include "platform/scenefile/SceneFile.h"
#include "platform/ui/ui.h"
#include "player/HealthBarC.h"

namespace apex::test {
namespace {

// The template carries the "Player" tag but is inactive, so the player the test finds has to be
// the one the spawner makes at its own position. The world has a single summon, and no shooter is
// given for it.
constexpr const char* kStartCorner = R"(
[[object]]
name = "PlayerTemplate"
tag = "Player"
active = false
[[object.component]]
type = "StatusC"
maxHealth = 120
health = 120

[[object]]
name = "SpawnPlayer"
position = [4, 0, 6]
[[object.component]]
type = "SpawnPlayerC"
player = "PlayerTemplate"

[[object]]
name = "Hud"
[[object.component]]
type = "HealthBarC"
barMultiply = 2
hpBarColor = [1, 0, 0, 1]
textStyle = [{ fontSize = 22, bold = true, alignment = "MiddleCenter" }]
[[object.component]]
type = "GameController"

[[object]]
name = "Summon"
[[object.component]]
type = "SpawnPetC"
additionY = 0.5
)";

class PlayerSceneFile : public GameWorldTest {
protected:
    void SetUp() override {
        openWorld(2);
        engine->registerScene("Snow", [](Scene&) {});
        engine->loadSceneNow("Snow");
    }
};

TEST_F(PlayerSceneFile, TheSpawnerMakesThePlayerTheFrameThenShows) {
    // The text names its components by type, so the types are registered before it is read.
    content::registerComponentTypes();
    // No object in the text refers to a prefab, so the library may point at a folder that does not
    // exist.
    PrefabLibrary prefabs("/nonexistent");
    const SceneFileRead read = SceneFile::parse(kStartCorner, "start-corner.toml", &prefabs);
    // Has to stop the test here, because the next line uses the file that was read.
    ASSERT_TRUE(read.error.empty()) << read.error;
    read.file->build();
    engine->runFrames(2);

    GameObject* made = engine->findWithTag("Player");
    ASSERT_NE(made, nullptr);
    // The position is the spawner's, which tells the spawned player from the template.
    EXPECT_EQ(made->transform().position(), glm::vec3(4.0f, 0.0f, 6.0f));
    const auto* hud = engine->findByPath("Hud")->getComponent<player::HealthBarC>();
    EXPECT_EQ(hud->textStyle.fontSize, 22);
    EXPECT_TRUE(hud->textStyle.bold);
    EXPECT_EQ(hud->textStyle.alignment, TextAnchor::MiddleCenter);
    // A full bar is 100 percent times barMultiply, so 2 gives 200 where the plain frame's factor
    // of 1.6 would give 160.
    EXPECT_FLOAT_EQ(hud->hptext, 200.0f);
    // The frame finds the player the spawner made after the frame woke.
    const auto& drawn = engine->system<UiSystem>().guiCommands();
    ASSERT_EQ(drawn.size(), 7u);
    // Health is 120 of 120, so the bar is drawn at its whole width of 200.
    EXPECT_FLOAT_EQ(drawn[1].rect.width, 200.0f);
    EXPECT_EQ(drawn[5].text, "120/120");
    EXPECT_EQ(engine->findByPath("Summon"), nullptr) << "a summon without a shooter makes no pet and goes";
}

}  // namespace
}  // namespace apex::test
