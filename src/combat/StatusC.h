#pragma once
// The status every fighting character carries: the player's predator, its pet and allies,
// and every enemy animal. Its numbers, bonuses, status flags, element table and
// resistances live here, and it is the one place where a hit turns into lost health.
// Experience, level-up and death are here too (StatusDeath.cpp).

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/kit/Damageable.h"

namespace apex::missions {
class QuestManager;
}
namespace apex::player {
class GamePlay;
}

namespace apex::combat {

// Element numbers of hits and of the element table.
enum class Elementala : int { Normal = 0, Fire = 1, Ice = 2, Earth = 3, Lightning = 4 };
inline constexpr int kElementCount = 5;

// Resistances in percent; 100 or more makes the character immune to that status.
struct Resist {
    int poisonResist = 0;
    int silenceResist = 0;
    int webResist = 0;
    int stunResist = 0;
};

// The four resistances as fields of a record (a status, a piece of equipment).
void describeResist(FieldList& fields, Resist& r);

struct HiddenStat {
    bool doubleJump = false;
    int drainTouch = 0;  // percent of combo damage that heals the attacker
    int autoGuard = 0;   // compared against a roll of 0 to 99; 0 never rolls
    int mpReduce = 0;    // percent off the mana cost of skills
};

class StatusC final : public Component, public Damageable {
public:
    // One entry of the element table: the percentage of defence-reduced damage that
    // this element deals to the character (0 immune, but a hit still costs 1).
    struct elem {
        std::string elementName;
        int effective = 100;
    };

    std::string characterName;
    int characterId = 0;
    int level = 1;
    int atk = 0;
    int def = 0;
    int matk = 0;
    int mdef = 0;
    int exp = 0;
    int maxExp = 100;
    int maxHealth = 0;  // for enemies also the experience they are worth
    int health = 0;
    int maxMana = 100;
    float mana = 100.0f;
    int statusPoint = 0;
    int skillPoint = 0;
    bool dead = false;
    bool immortal = false;
    bool temp = false;
    Handle<missions::QuestManager> Quest;
    Handle<player::GamePlay> manager;
    Handle<GameObject> player;
    std::string popDamage;
    Handle<GameObject> Popup;
    Handle<GameObject> mainModel;
    int addAtk = 0;
    int addDef = 0;
    int addMatk = 0;
    int addMdef = 0;
    Handle<GameObject> deathBody;
    std::string DeathAnimation;  // clips are named by their animation state
    std::string spawnPointName;
    int buffAtk = 0;
    int buffDef = 0;
    int buffMatk = 0;
    int buffMdef = 0;
    int weaponAtk = 0;
    int weaponMatk = 0;
    bool poison = false;
    bool iced = false;
    bool silence = false;
    bool web = false;
    bool stun = false;
    bool freeze = false;
    bool dodge = false;
    bool brave = false;
    bool barrier = false;
    bool mbarrier = false;
    bool faith = false;
    Handle<GameObject> poisonEffect;
    Handle<GameObject> silenceEffect;
    Handle<GameObject> stunEffect;
    Handle<GameObject> webbedUpEffect;
    std::string stunAnimation;
    std::string webbedUpAnimation;
    std::string icedUpAnimation;
    std::vector<elem> elementEffective = std::vector<elem>(kElementCount);
    Resist statusResist;
    Resist eqResist;
    Resist totalResist;
    HiddenStat hiddenStatus;
    bool useMecanim = false;
    std::string sendMsgWhenDead;

    // A level-up raises the pools by these, and its pop-ups say so.
    static constexpr int kLevelUpHealth = 7;
    static constexpr int kLevelUpMana = 3;

    void describe(FieldList& fields) override;
    void start() override;
    void onEnable() override;

    void CalculateStatus();
    // Both answer "Evaded", "Invulnerable", "Guard" or the health taken as a decimal number
    // (a dead target answers the incoming amount).
    std::string OnDamage(int amount, int element);
    std::string OnMagicDamage(int amount, int element);
    void Heal(int hp, int mp);

    // Timed statuses (StatusEffects.cpp). Abnormal: 0 poison and 4 ice for `dur` ticks,
    // 1 silence, 2 stun and 3 web for `dur` seconds. Buffs: 1 barrier, 2 magic barrier,
    // 3 brave, 4 faith, each raising its bonus to `amount` for `dur` seconds.
    void ApplyAbnormalStat(int statId, float dur);
    void ApplyBuff(int statId, float dur, int amount);
    Routine OnPoison(int hurtTime);
    Routine OnSilence(float dur);
    Routine OnStun(float dur);
    Routine OnWebbedUp(float dur);
    Routine OnIced(int hurtTime);
    Routine OnBarrier(int amount, float dur);
    Routine OnMagicBarrier(int amount, float dur);
    Routine OnBrave(int amount, float dur);
    Routine OnFaith(int amount, float dur);

    // What the kit's attack objects, skills and ice ray call.
    std::string takePhysicalDamage(const int amount, const int element) override { return OnDamage(amount, element); }
    std::string takeMagicDamage(const int amount, const int element) override { return OnMagicDamage(amount, element); }
    void heal(const int hp, const int mp) override { Heal(hp, mp); }
    void applyAbnormalStatus(const int statusId, const float duration) override { ApplyAbnormalStat(statusId, duration); }
    void applyBuff(const int buffId, const float duration, const int amount) override {
        ApplyBuff(buffId, duration, amount);
    }

    void gainEXP(int gain);
    Routine LevelUp(int remainingEXP);
    void Death();

private:
    std::string takeHit(int amount, int element, int defence, bool magic);
    int elementPercent(int element) const;
    void showPopup(const std::string& text) const;
    bool resists(int resistance) const;
    Routine lockedFor(bool& flag, int resistance, const Handle<GameObject>& effect, bool effectTurnsWithCharacter,
                      const std::string& clip, float dur);
    Routine buff(bool& flag, int& bonus, int amount, float dur);
    GameObject* spawnEffect(const Handle<GameObject>& effect, bool turnsWithCharacter);
    void playLegacyClip(const std::string& clip) const;
    void stopLegacyClip(const std::string& clip) const;
    void enemyDeath();
    void playerDeath();

    // An enemy's kill is counted and paid once per life, however often its death is
    // reached (the special attack strikes every enemy it ever picked again). Switching the
    // status back on starts a new life, and so does a copy of the character.
    struct OncePerLife {
        bool paid = false;
        OncePerLife() = default;
        OncePerLife(const OncePerLife&) {}
        OncePerLife& operator=(const OncePerLife&) { return *this; }
    };
    OncePerLife kill_;
};

}  // namespace apex::combat
