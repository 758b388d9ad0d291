#pragma once
// The data records a scene configures for the inventory, the shop's item list, the skill
// window and the character select: usable items and equipment, the skill list, the
// skill-tree slots and the playable characters. They carry no behaviour of their own
// beyond putting a piece of equipment on a fighter, which hands its values to the status
// and the attack controller.

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "combat/AttackTriggerC.h"
#include "combat/StatusC.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace apex::combat {

class ItemDataC final : public Component {
public:
    struct Usable {
        std::string itemName;
        std::string icon;
        std::string iconSprite;
        glm::vec4 spriteColor{1.0f};
        Handle<GameObject> model;
        std::string description;
        std::string description2;
        std::string description3;
        int price = 10;
        int hpRecover = 0;
        int mpRecover = 0;
        int atkPlus = 0;
        int defPlus = 0;
        int matkPlus = 0;
        int mdefPlus = 0;
        bool unusable = false;
        std::string sendMsg;
    };
    struct Equip {
        enum class EqType : int { Weapon = 0, Armor = 1, Accessory = 2 };
        std::string itemName;
        std::string icon;
        std::string iconSprite;
        glm::vec4 spriteColor{1.0f};
        Handle<GameObject> model;
        bool assignAllWeapon = true;
        std::string description;
        std::string description2;
        std::string description3;
        int price = 10;
        int weaponType = 0;
        int attack = 5;
        int defense = 0;
        int magicAttack = 0;
        int magicDefense = 0;
        EqType EquipmentType = EqType::Weapon;
        Handle<GameObject> attackPrefab;
        std::vector<std::string> attackCombo = std::vector<std::string>(3);
        std::string idleAnimation;
        std::string runAnimation;
        std::string rightAnimation;
        std::string leftAnimation;
        std::string backAnimation;
        std::string jumpAnimation;
        std::string jumpUpAnimation;
        whileAtk whileAttack = whileAtk::MeleeFwd;
        float attackSpeed = 0.18f;
        float attackDelay = 0.12f;
        Resist statusResist;
        bool canDoubleJump = false;
        int autoGuard = 0;
        int drainTouch = 0;
        int mpReduce = 0;
    };

    std::vector<Usable> usableItem = std::vector<Usable>(3);
    std::vector<Equip> equipment = std::vector<Equip>(3);

    void describe(FieldList& fields) override;

    // Puts equipment entry `index` on a fighter: its attack and magic attack become the
    // status's weapon values, its defences the added defences, its resistances the
    // equipment resistances and its special values the hidden status; a weapon also gives
    // the attack controller its attack object, combo, pace and movement rule. False (and a
    // log line) for an index outside the list; nothing changes then.
    bool equip(int index, StatusC& status, AttackTriggerC* attacks = nullptr) const;
};

class SkillDataC final : public Component {
public:
    std::vector<SkillSetting> skill = std::vector<SkillSetting>(3);

    void describe(FieldList& fields) override;
};

// One slot of a skill tree: which skill it teaches and what opens it.
struct SkillSlot {
    std::string skillName;
    int skillId = 0;
    std::vector<int> unlockConditionId;
    int unlockLevel = 1;
    int skPointUse = 1;
    bool learned = false;
    bool locked = false;
};
void describeSkillSlot(FieldList& fields, SkillSlot& slot);

struct PlayerData {
    std::string playerName;
    Handle<GameObject> playerPrefab;
    Handle<GameObject> characterSelectModel;
    std::string description;
    std::string guiDescription;
};

class CharacterDataC final : public Component {
public:
    std::vector<PlayerData> player = std::vector<PlayerData>(3);

    void describe(FieldList& fields) override;
};

}  // namespace apex::combat
