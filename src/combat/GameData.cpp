/*
 * Holds the game's item, skill and character lists and puts equipment on a character. The describe
 * methods hand each list to the field system record by record, with the fields common to usable
 * items and equipment kept in one template. equip is the one place here that changes other
 * objects: it writes a piece's values into the status, has the status recalculated, and for
 * weapons also sets up the attack controller.
 */
#include "combat/GameData.h"

#include "platform/core/Log.h"

namespace apex::combat {

namespace {

// What the inventory and the shop show of any item: its name, pictures, model, the three
// lines of description and the price.
template <typename Item>
void describeShopFace(FieldList& f, Item& item) {
    // Works for any item type that has these members under these names; renaming one in a single
    // type stops the template compiling for it.
    f.add("itemName", item.itemName);
    f.add("icon", item.icon);
    f.add("iconSprite", item.iconSprite);
    f.add("spriteColor", item.spriteColor);
    f.add("model", item.model);
    f.add("description", item.description);
    f.add("description2", item.description2);
    f.add("description3", item.description3);
    f.add("price", item.price);
}

}  // namespace

void ItemDataC::describe(FieldList& fields) {
    fields.addRecords("usableItem", usableItem, [](FieldList& f, Usable& u) {
        describeShopFace(f, u);
        f.add("hpRecover", u.hpRecover);
        f.add("mpRecover", u.mpRecover);
        f.add("atkPlus", u.atkPlus);
        f.add("defPlus", u.defPlus);
        f.add("matkPlus", u.matkPlus);
        f.add("mdefPlus", u.mdefPlus);
        f.add("unusable", u.unusable);
        f.add("sendMsg", u.sendMsg);
    });
    fields.addRecords("equipment", equipment, [](FieldList& f, Equip& e) {
        describeShopFace(f, e);
        f.add("assignAllWeapon", e.assignAllWeapon);
        f.add("weaponType", e.weaponType);
        f.add("attack", e.attack);
        f.add("defense", e.defense);
        f.add("magicAttack", e.magicAttack);
        f.add("magicDefense", e.magicDefense);
        // The names follow the order of the enum's values, as do those of whileAttack below, so
        // both lists must change together with their enums.
        f.addEnum("EquipmentType", e.EquipmentType, {"Weapon", "Armor", "Accessory"});
        f.add("attackPrefab", e.attackPrefab);
        f.add("attackCombo", e.attackCombo);
        f.add("idleAnimation", e.idleAnimation);
        f.add("runAnimation", e.runAnimation);
        f.add("rightAnimation", e.rightAnimation);
        f.add("leftAnimation", e.leftAnimation);
        f.add("backAnimation", e.backAnimation);
        f.add("jumpAnimation", e.jumpAnimation);
        f.add("jumpUpAnimation", e.jumpUpAnimation);
        f.addEnum("whileAttack", e.whileAttack, {"MeleeFwd", "Immobile", "WalkFree"});
        f.add("attackSpeed", e.attackSpeed);
        f.add("attackDelay", e.attackDelay);
        f.addRecord("statusResist", e.statusResist, describeResist);
        f.add("canDoubleJump", e.canDoubleJump);
        f.add("autoGuard", e.autoGuard);
        f.add("drainTouch", e.drainTouch);
        f.add("mpReduce", e.mpReduce);
    });
}

// Indexes run from 0, so a list of five takes 0 to 4; anything else is logged and changes nothing.
// True means the piece was applied, even when no attack controller was passed.
bool ItemDataC::equip(const int index, StatusC& status, AttackTriggerC* attacks) const {
    if (index < 0 || static_cast<std::size_t>(index) >= equipment.size()) {
        logDebug("ItemDataC: there is no equipment " + std::to_string(index) + " (the list holds " +
                 std::to_string(equipment.size()) + "); nothing is put on.");
        return false;
    }
    const Equip& e = equipment[static_cast<std::size_t>(index)];
    // Values are assigned, not added, so the previous piece's numbers vanish without a separate
    // removal and equipping the same piece twice changes nothing more.
    status.weaponAtk = e.attack;
    status.weaponMatk = e.magicAttack;
    status.addDef = e.defense;
    status.addMdef = e.magicDefense;
    status.eqResist = e.statusResist;
    status.hiddenStatus.doubleJump = e.canDoubleJump;
    status.hiddenStatus.autoGuard = e.autoGuard;
    status.hiddenStatus.drainTouch = e.drainTouch;
    status.hiddenStatus.mpReduce = e.mpReduce;
    // Must follow all the writes above, so that the recalculation sees the new piece in full.
    status.CalculateStatus();
    // Armor and accessories leave the combo alone, and a null controller skips this part.
    if (attacks && e.EquipmentType == Equip::EqType::Weapon) {
        // A weapon without its own attack object keeps the one already in use, while its combo and
        // timings replace the old ones regardless.
        if (e.attackPrefab) attacks->attackPrefab = e.attackPrefab;
        attacks->attackCombo = e.attackCombo;
        attacks->attackSpeed = e.attackSpeed;
        attacks->atkDelay1 = e.attackDelay;
        attacks->WhileAttackSet(static_cast<int>(e.whileAttack));
    }
    return true;
}

// Skill records use the same field list as the controller's slots, so a field added there shows up
// in both.
void SkillDataC::describe(FieldList& fields) { fields.addRecords("skill", skill, describeSkillSetting); }

void describeSkillSlot(FieldList& fields, SkillSlot& slot) {
    fields.add("skillName", slot.skillName);
    fields.add("skillId", slot.skillId);
    fields.add("unlockConditionId", slot.unlockConditionId);
    fields.add("unlockLevel", slot.unlockLevel);
    fields.add("skPointUse", slot.skPointUse);
    fields.add("learned", slot.learned);
    fields.add("locked", slot.locked);
}

void CharacterDataC::describe(FieldList& fields) {
    fields.addRecords("player", player, [](FieldList& f, PlayerData& p) {
        f.add("playerName", p.playerName);
        f.add("playerPrefab", p.playerPrefab);
        f.add("characterSelectModel", p.characterSelectModel);
        f.add("description", p.description);
        f.add("guiDescription", p.guiDescription);
    });
}

}  // namespace apex::combat
