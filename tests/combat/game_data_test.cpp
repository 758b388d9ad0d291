// The item, skill and character records a scene configures, and a piece of equipment put
// on a fighter.

#include "CombatWorld.h"

#include "combat/AttackTriggerC.h"
#include "combat/GameData.h"
#include "content/ContentTypes.h"
#include "platform/scenefile/PrefabLibrary.h"
#include "platform/scenefile/SceneFile.h"

namespace apex::test {
namespace {

// Feeds one scene text through the parser and builder, then checks the resulting item, skill and
// character records and what equipping an entry does to a fighter. Both tests start from this
// text, so changing a value here changes what they expect. The first equipment entry spells out
// its fields, while the second omits several so that their defaults can be seen. Entries are
// equipped by their position in the list, which makes their order matter.
constexpr const char* kRecords = R"(
[[object]]
name = "Data"
[[object.component]]
type = "ItemDataC"
usableItem = [{ itemName = "Honeycomb", price = 25, hpRecover = 30 }]
equipment = [{ itemName = "Iron claws", attack = 12, magicAttack = 4, defense = 3, magicDefense = 2, EquipmentType = "Weapon", attackCombo = ["Attack2", "Attack3", "Attack1"], whileAttack = "WalkFree", attackSpeed = 0.25, attackDelay = 0.2, statusResist = [{ poisonResist = 40 }], canDoubleJump = true, autoGuard = 15, drainTouch = 10, mpReduce = 20 }, { itemName = "Bark mail", EquipmentType = "Armor", attack = 0, defense = 9 }]
[[object.component]]
type = "SkillDataC"
skill = [{ skillName = "Frost roar", manaCost = 30, whileAttack = "Immobile" }]
[[object.component]]
type = "CharacterDataC"
player = [{ playerName = "Tiger", description = "Stripes in the long grass." }]
)";

class GameData : public CombatWorld {};

TEST_F(GameData, TheRecordsReadFromASceneFileWithTheirDefaults) {
    // Registration comes before parsing and building so that type names such as ItemDataC in the
    // text can be matched to components.
    content::registerComponentTypes();
    // The records refer to no prefab, so the library can point at a folder that does not exist.
    PrefabLibrary prefabs("/nonexistent");
    const SceneFileRead read = SceneFile::parse(kRecords, "records.toml", &prefabs);
    ASSERT_TRUE(read.error.empty()) << read.error;
    read.file->build();
    GameObject* data = engine->findByPath("Data");
    ASSERT_NE(data, nullptr);

    const auto& items = *data->getComponent<combat::ItemDataC>();
    ASSERT_EQ(items.usableItem.size(), 1u);
    EXPECT_EQ(items.usableItem[0].price, 25);
    EXPECT_EQ(items.usableItem[0].spriteColor, glm::vec4(1.0f));
    ASSERT_EQ(items.equipment.size(), 2u);
    // Bark mail gives no price, attackSpeed or attackDelay, so 10, 0.18 and 0.12 are the defaults.
    // Iron claws sets both timings to other values, which shows that nothing carries over between
    // entries.
    EXPECT_EQ(items.equipment[1].price, 10);
    EXPECT_TRUE(items.equipment[1].assignAllWeapon);
    EXPECT_EQ(items.equipment[1].EquipmentType, combat::ItemDataC::Equip::EqType::Armor);
    EXPECT_FLOAT_EQ(items.equipment[1].attackSpeed, 0.18f);
    EXPECT_FLOAT_EQ(items.equipment[1].attackDelay, 0.12f);

    const auto& skills = *data->getComponent<combat::SkillDataC>();
    ASSERT_EQ(skills.skill.size(), 1u);
    EXPECT_EQ(skills.skill[0].manaCost, 30);
    EXPECT_EQ(data->getComponent<combat::CharacterDataC>()->player[0].playerName, "Tiger");
}

TEST_F(GameData, EquipmentHandsItsValuesToTheStatusAndAWeaponToTheAttacks) {
    content::registerComponentTypes();
    PrefabLibrary prefabs("/nonexistent");
    const SceneFileRead read = SceneFile::parse(kRecords, "records.toml", &prefabs);
    ASSERT_TRUE(read.error.empty()) << read.error;
    read.file->build();
    const auto& items = *engine->findByPath("Data")->getComponent<combat::ItemDataC>();
    combat::StatusC& cat = character("Tiger", "Player");
    cat.atk = 10;
    auto& attacks = cat.gameObject().addComponent<combat::AttackTriggerC>();
    frames();

    ASSERT_TRUE(items.equip(0, cat, &attacks));
    EXPECT_EQ(cat.weaponAtk, 12);
    // The base attack of 10 plus the weapon's 12, checked without running a frame after equip.
    EXPECT_EQ(cat.addAtk, 22) << "the status counts the weapon at once";
    EXPECT_EQ(cat.weaponMatk, 4);
    EXPECT_EQ(cat.addDef, 3);
    EXPECT_EQ(cat.addMdef, 2);
    EXPECT_EQ(cat.eqResist.poisonResist, 40);
    EXPECT_TRUE(cat.hiddenStatus.doubleJump);
    EXPECT_EQ(cat.hiddenStatus.autoGuard, 15);
    EXPECT_EQ(cat.hiddenStatus.drainTouch, 10);
    EXPECT_EQ(cat.hiddenStatus.mpReduce, 20);
    // The combo is listed out of numeric order, so this fails if the names are sorted on the way
    // in.
    EXPECT_EQ(attacks.attackCombo, (std::vector<std::string>{"Attack2", "Attack3", "Attack1"}));
    EXPECT_EQ(attacks.whileAttack, combat::whileAtk::WalkFree);
    EXPECT_FLOAT_EQ(attacks.attackSpeed, 0.25f);

    // Armor changes the defences, never the way the cat attacks.
    ASSERT_TRUE(items.equip(1, cat, &attacks));
    // The armor's 9 stands alone instead of adding to the 3 from the claws, which would give 12.
    EXPECT_EQ(cat.addDef, 9);
    EXPECT_EQ(attacks.whileAttack, combat::whileAtk::WalkFree);

    // An entry the list does not hold changes nothing.
    for (const int index : {-1, 2, 40}) {
        EXPECT_FALSE(items.equip(index, cat, &attacks)) << index;
        EXPECT_EQ(cat.addDef, 9);
    }
}

}  // namespace
}  // namespace apex::test
