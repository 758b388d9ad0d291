/*
 * Builds a scene from text and checks that the written values reach the live attack component. The
 * text is parsed, then built, then given two engine frames; only after that are objects looked up
 * and fields compared. References written as names or paths are checked against the objects the
 * engine finds under the same path.
 */
#include <gtest/gtest.h>

#include "AttackWorld.h"
#include "content/ContentTypes.h"
#include "platform/scenefile/SceneFile.h"

using namespace apex;
using namespace apex::test;

namespace {

// A player animal as a scene file writes it: combo, movement rule, skill slots and voices.
constexpr const char* kPlayer = R"(
[[object]]
name = "Bite"
active = false
[[object.component]]
type = "AttackStatus"

[[object]]
name = "Tiger"
[[object.component]]
type = "CharacterController"
[[object.component]]
type = "StatusC"
atk = 25
[[object.component]]
type = "AttackTriggerC"
attackPrefab = "Bite"
attackPoint = "Tiger/AttackPoint"
attackCombo = ["Bite1", "Bite2"]
whileAttack = "WalkFree"
aimingType = "Raycast"
attackSpeed = 0.2
skill = [{ skillName = "Fire ball", skillPrefab = "Bite", manaCost = 25, whileAttack = "MeleeFwd" }, {}, {}]
attackComboVoice = ["Growl1", "", ""]
hurtVoice = "Yelp"

[[object]]
name = "AttackPoint"
parent = "Tiger"
)";

}  // namespace

TEST(AttackSceneFile, AScenePlayerCarriesItsComboSkillsAndRules) {
    Engine engine;
    // Done before the parse and build because the text refers to component types by name alone.
    content::registerComponentTypes();
    const SceneFileRead read = SceneFile::parse(kPlayer, "player.toml", nullptr);
    // Stops the test on a failed parse, so that build is not called on an empty result.
    ASSERT_TRUE(read.file) << read.error;
    read.file->build();
    engine.runFrames(2);
    GameObject* tiger = engine.find("Tiger");
    ASSERT_TRUE(tiger);
    const auto& attack = *tiger->getComponent<combat::AttackTriggerC>();
    EXPECT_EQ(attack.attackCombo, (std::vector<std::string>{"Bite1", "Bite2"}));
    EXPECT_EQ(attack.whileAttack, combat::whileAtk::WalkFree);
    EXPECT_EQ(attack.aimingType, combat::AimType::Raycast);
    EXPECT_FLOAT_EQ(attack.attackSpeed, 0.2f);
    ASSERT_EQ(attack.skill.size(), 3u);
    EXPECT_EQ(attack.skill[0].skillName, "Fire ball");
    EXPECT_EQ(attack.skill[0].manaCost, 25);
    EXPECT_EQ(attack.skill[0].whileAttack, combat::whileAtk::MeleeFwd);
    // The slot must refer to the very object named in the text, which is inactive there, and not
    // to a copy.
    EXPECT_EQ(attack.skill[0].skillPrefab.get(), engine.findByPath("Bite"));
    EXPECT_EQ(attack.attackPoint.get(), engine.findByPath("Tiger/AttackPoint"));
    EXPECT_EQ(attack.skill[1].manaCost, 10);  // an empty slot keeps the defaults
    EXPECT_EQ(attack.skill[1].whileAttack, combat::whileAtk::Immobile);
    EXPECT_EQ(attack.sound.attackComboVoice[0], "Growl1");
    EXPECT_EQ(attack.sound.hurtVoice, "Yelp");
    EXPECT_FALSE(attack.freeze);
    EXPECT_EQ(combat::AttackTriggerC::ins.get(), &attack);
}
