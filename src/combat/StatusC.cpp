/*
 * Turns blows and healing into health and keeps the totals other code reads. Both damage entry
 * points sum their own defence and pass it to takeHit, which tests the flags that stop a blow,
 * scales the rest by the element table, and hands over to Death when health runs out. Flags,
 * bonuses and totals are shared with the timed statuses, so CalculateStatus has to run after a
 * base value, a buff, a weapon or an equipment resistance changes.
 */
#include "combat/StatusC.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "game/GameTags.h"
#include "missions/QuestManager.h"
#include "player/GamePlay.h"

namespace apex::combat {

// Serves all three Resist records of the status. A new resistance needs a line here and a sum in
// CalculateStatus.
void describeResist(FieldList& fields, Resist& r) {
    fields.add("poisonResist", r.poisonResist);
    fields.add("silenceResist", r.silenceResist);
    fields.add("webResist", r.webResist);
    fields.add("stunResist", r.stunResist);
}

namespace {

// Pins a 64-bit result to the int range instead of letting the narrowing change its value:
// 3,000,000,000 becomes 2,147,483,647.
int clampToInt(const std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// Lists every data member except kill_, which belongs to one life of the character.
void StatusC::describe(FieldList& fields) {
    fields.add("characterName", characterName);
    fields.add("characterId", characterId);
    fields.add("level", level);
    fields.add("atk", atk);
    fields.add("def", def);
    fields.add("matk", matk);
    fields.add("mdef", mdef);
    fields.add("exp", exp);
    fields.add("maxExp", maxExp);
    fields.add("maxHealth", maxHealth);
    fields.add("health", health);
    fields.add("maxMana", maxMana);
    fields.add("mana", mana);
    fields.add("statusPoint", statusPoint);
    fields.add("skillPoint", skillPoint);
    fields.add("dead", dead);
    fields.add("immortal", immortal);
    fields.add("temp", temp);
    fields.add("Quest", Quest);
    fields.add("manager", manager);
    fields.add("player", player);
    fields.add("popDamage", popDamage);
    fields.add("Popup", Popup);
    fields.add("mainModel", mainModel);
    fields.add("addAtk", addAtk);
    fields.add("addDef", addDef);
    fields.add("addMatk", addMatk);
    fields.add("addMdef", addMdef);
    fields.add("deathBody", deathBody);
    fields.add("DeathAnimation", DeathAnimation);
    fields.add("spawnPointName", spawnPointName);
    fields.add("buffAtk", buffAtk);
    fields.add("buffDef", buffDef);
    fields.add("buffMatk", buffMatk);
    fields.add("buffMdef", buffMdef);
    fields.add("weaponAtk", weaponAtk);
    fields.add("weaponMatk", weaponMatk);
    fields.add("poison", poison);
    fields.add("iced", iced);
    fields.add("silence", silence);
    fields.add("web", web);
    fields.add("stun", stun);
    fields.add("freeze", freeze);
    fields.add("dodge", dodge);
    fields.add("brave", brave);
    fields.add("barrier", barrier);
    fields.add("mbarrier", mbarrier);
    fields.add("faith", faith);
    fields.add("poisonEffect", poisonEffect);
    fields.add("silenceEffect", silenceEffect);
    fields.add("stunEffect", stunEffect);
    fields.add("webbedUpEffect", webbedUpEffect);
    fields.add("stunAnimation", stunAnimation);
    fields.add("webbedUpAnimation", webbedUpAnimation);
    fields.add("icedUpAnimation", icedUpAnimation);
    fields.addRecords("elementEffective", elementEffective, [](FieldList& f, elem& e) {
        f.add("elementName", e.elementName);
        f.add("effective", e.effective);
    });
    fields.addRecord("statusResist", statusResist, describeResist);
    fields.addRecord("eqResist", eqResist, describeResist);
    fields.addRecord("totalResist", totalResist, describeResist);
    fields.addRecord("hiddenStatus", hiddenStatus, [](FieldList& f, HiddenStat& h) {
        f.add("doubleJump", h.doubleJump);
        f.add("drainTouch", h.drainTouch);
        f.add("autoGuard", h.autoGuard);
        f.add("mpReduce", h.mpReduce);
    });
    fields.add("useMecanim", useMecanim);
    fields.add("sendMsgWhenDead", sendMsgWhenDead);
}

// The lookups may find nothing, so code that uses Quest or manager tests the handle first.
void StatusC::start() {
    CalculateStatus();
    Quest = findFirst<missions::QuestManager>();
    manager = findFirst<player::GamePlay>();
    player = findWithTag(game::tags::Player);
}

// enemyDeath marks the kill and then disables the status, so enabling it again lets the next death
// pay. Health and dead keep their values here.
void StatusC::onEnable() { kill_.paid = false; }

// Each total is rebuilt from its parts, so repeated calls never pile up: atk 20, buff 5 and weapon
// 10 give 35 every time. addDef and addMdef are not computed here, because the damage methods add
// up defence at the moment of the hit.
void StatusC::CalculateStatus() {
    addAtk = atk + buffAtk + weaponAtk;
    addMatk = matk + buffMatk + weaponMatk;
    if (health >= maxHealth) health = maxHealth;
    if (mana >= static_cast<float>(maxMana)) mana = static_cast<float>(maxMana);
    // The sums are not capped. 60 from the status and 50 from equipment make 110, which resists()
    // treats as full immunity.
    totalResist.poisonResist = statusResist.poisonResist + eqResist.poisonResist;
    totalResist.silenceResist = statusResist.silenceResist + eqResist.silenceResist;
    totalResist.webResist = statusResist.webResist + eqResist.webResist;
    totalResist.stunResist = statusResist.stunResist + eqResist.stunResist;
}

std::string StatusC::OnDamage(const int amount, const int element) {
    return takeHit(amount, element, def + addDef + buffDef, false);
}

std::string StatusC::OnMagicDamage(const int amount, const int element) {
    return takeHit(amount, element, mdef + addMdef + buffMdef, true);
}

// The order of the tests matters: a dead target leaves first, so Death cannot run twice through
// here, and the guard is rolled last, only for a blow nothing else stopped.
std::string StatusC::takeHit(const int amount, const int element, const int defence, const bool magic) {
    if (dead) return std::to_string(amount);
    if (dodge) return "Evaded";
    if (immortal) return "Invulnerable";
    if (hiddenStatus.autoGuard > 0 && Random::range(0, 100) <= hiddenStatus.autoGuard) return "Guard";

    // Wide enough that a huge blow against a huge defence never wraps around.
    const std::int64_t reduced = static_cast<std::int64_t>(amount) - defence;
    // Multiplying before dividing keeps the fraction: 50 against defence 20 at 150 % is 30 * 150 =
    // 4500, so 45 damage. 10 against 30 is negative and falls to the minimum of 1.
    const std::int64_t scaled = reduced * elementPercent(element);
    // Every hit that gets past the guard costs at least 1, whatever the defence or element.
    const int damage = scaled >= 100 ? clampToInt(scaled / 100) : 1;

    health = clampToInt(static_cast<std::int64_t>(health) - damage);
    if (health <= 0) {
        health = 0;
        // A spell that kills switches the status off before the death runs.
        if (magic) setEnabled(false);
        // Set before Death, so a hit that arrives while the death is handled returns at the top.
        dead = true;
        Death();
    }
    return std::to_string(damage);
}

// The table is a resizable vector, so its length may differ from kElementCount; the index is
// checked against the real size.
int StatusC::elementPercent(const int element) const {
    if (element >= 0 && element < static_cast<int>(elementEffective.size())) return elementEffective[element].effective;
    logDebug("StatusC on " + gameObject().path() + ": a hit of element " + std::to_string(element) +
             " has no entry in its element table of " + std::to_string(elementEffective.size()) +
             " (0 Normal to 4 Lightning); it counts at 100 %.");
    return 100;
}

// The sum is made in 64 bits and then capped: 90 health plus 30 with a maximum of 100 gives 100.
void StatusC::Heal(const int hp, const int mp) {
    health = clampToInt(std::min<std::int64_t>(static_cast<std::int64_t>(health) + hp, maxHealth));
    mana += static_cast<float>(mp);
    if (mana >= static_cast<float>(maxMana)) mana = static_cast<float>(maxMana);
}

}  // namespace apex::combat
