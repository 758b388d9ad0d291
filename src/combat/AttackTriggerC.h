#pragma once
// The player's attack controller: attack input becomes a timed combo of bites and swipes,
// one attack object spawned per step; "Fire2" and the on-screen skill buttons cast the
// equipped skills for mana; the attack point turns where the player aims; and a hit that
// makes the player flinch plays the hurt clip, shakes the camera and holds attacks for
// half a second. Damage itself is the attack objects' business.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Message.h"
#include "platform/kit/Damageable.h"

namespace apex {
class AttackStatus;
class Button;
class CharacterMotor;
class FollowCamera;
}  // namespace apex

namespace apex::missions {
class QuestManager;
}
namespace apex::player {
class GamePlay;
}

namespace apex::combat {

class StatusC;
class PlayerMecanimAnimationC;

// The skill buttons of the game screen cast through this message; its number is the skill
// slot (0 the fire ball, 1 the ice).
inline const Message<float> MagicAttackMessage{"MagicAttack"};

// What the character may do while an attack runs.
enum class whileAtk : int { MeleeFwd = 0, Immobile = 1, WalkFree = 2 };
// Normal: the attack point takes the follow camera's aim; Raycast: it looks at what lies
// under the screen centre.
enum class AimType : int { Normal = 0, Raycast = 1 };

struct SkillSetting {
    std::string skillName;
    std::string icon;
    Handle<GameObject> skillPrefab;  // empty: the slot cannot be chosen or cast from the keys
    Handle<GameObject> AttackPoint;
    std::string skillAnimation;      // the clip's name, also its state's name
    int manaCost = 10;
    float castTime = 0.5f;
    float skillDelay = 0.3f;
    std::string description;
    Handle<GameObject> castEffect;
    std::string sendMsg;
    whileAtk whileAttack = whileAtk::Immobile;
};
// A skill slot's fields, shared by the attack controller and the skill records.
void describeSkillSetting(FieldList& f, SkillSetting& s);

// The kit tells a character it flinches through `flinch(direction)`; the controller's own
// `flinch` is the flag of its hurt reaction, so the call arrives under another name.
class FlinchReceiver : public Flinchable {
public:
    void flinch(const glm::vec3& direction) final { receiveFlinch(direction); }

protected:
    virtual void receiveFlinch(const glm::vec3& direction) = 0;
};

class AttackTriggerC final : public Component, public FlinchReceiver {
public:
    struct AtkSound {
        std::vector<std::string> attackComboVoice = std::vector<std::string>(3);
        std::string magicCastVoice;
        std::string hurtVoice;
    };

    static Handle<AttackTriggerC> ins;  // the last controller created

    Handle<GameObject> mainModel;
    Handle<missions::QuestManager> QM;
    Handle<player::GamePlay> gameplay;
    Handle<GameObject> attackPoint;
    Handle<GameObject> cameraZoomPoint;
    Handle<GameObject> attackPrefab;
    bool useMecanim = false;
    whileAtk whileAttack = whileAtk::MeleeFwd;
    AimType aimingType = AimType::Normal;
    bool atkDelay = false;
    bool freeze = false;
    int skillIconSize = 80;
    bool trig = false;
    float attackSpeed = 0.15f;
    float nextFire = 0.0f;
    float atkDelay1 = 0.1f;
    std::vector<std::string> attackCombo = std::vector<std::string>(3);  // clip names, in order
    float attackAnimationSpeed = 1.0f;
    std::vector<SkillSetting> skill = std::vector<SkillSetting>(3);
    Handle<GameObject> SpecialAttack;
    bool isAttacking = false;
    std::string hurt;
    std::string specialAttackAnimation;
    bool meleefwd = false;
    bool callMade = false;
    bool isCasting = false;
    int c = 0;
    int conCombo = 0;
    Handle<GameObject> Maincam;
    Handle<GameObject> OtherCam;
    Handle<GameObject> MaincamPrefab;
    Handle<GameObject> attackPointPrefab;
    int str = 0;
    int matk = 0;
    std::string aimIcon;
    int aimIconSize = 40;
    bool flinch = false;
    int skillEquip = 0;
    glm::vec3 knock{0.0f};
    AtkSound sound;
    Handle<GameObject> pet;
    Handle<GameObject> castEff;
    std::string braveIcon, barrierIcon, faithIcon, magicBarrierIcon;
    int currentAttackId = 0;
    Handle<GameObject> HurtPnl;

    // Lunges move the character this fast along its facing.
    static constexpr float kLungeSpeed = 5.0f;
    // A press later than this after `nextFire` starts the combo over.
    static constexpr float kComboWindow = 0.5f;
    static constexpr float kFlinchSeconds = 0.5f;

    void describe(FieldList& fields) override;
    void awake() override;
    void update() override;

    void Flinch(const glm::vec3& dir);
    void MagicAttack(int id);
    void specialAttack();
    void WhileAttackSet(int watk);

    Routine AttackCombo();
    Routine MeleeDash();
    Routine MagicSkill(int skillID);
    Routine KnockBack();
    Routine attackDisabler(int id);

    // A skill's mana cost after the equipment's reduction (percent, rounding down).
    static int reducedCost(int manaCost, int mpReduce);

private:
    void receiveFlinch(const glm::vec3& direction) override { Flinch(direction); }
    StatusC* status() const;
    CharacterMotor* motor() const;
    FollowCamera* followCamera() const;
    PlayerMecanimAnimationC* mecanimDriver() const;
    void setSteering(bool on) const;
    void refreshAttack();
    void aimRaycast();
    void playVoice(const std::string& clip) const;
    void playClip(const std::string& clip, float speed) const;
    float clipLength(const std::string& clip) const;
    GameObject* spawnAttack(const GameObject& prefab, const GameObject& at, int drain);
    Button* skillButton(int id) const;

    long long flinchFrame_ = -1;
};

}  // namespace apex::combat
