#pragma once
// The ally AI of the clan, the cub and summoned pets: it follows its master, fights the
// nearest enemy within reach with a chain of attacks, and goes back to its master when
// it strays too far.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "combat/AttackTriggerC.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "world/AnimalClips.h"
#include "world/AnimalMoves.h"

namespace apex {
class Animator;
class CharacterController;
}  // namespace apex
namespace apex::combat {
class StatusC;
}  // namespace apex::combat
namespace apex::missions {
class QuestManager;
}

namespace apex::world {

class AIfriendC final : public Component, public combat::FlinchReceiver {
public:
    enum class AIStatef : int { Moving = 0, Pausing = 1, Escape = 2, Idle = 3, FollowMaster = 4 };
    enum class AIatkType : int { Immobile = 0, MeleeDash = 1 };

    Handle<GameObject> master;  // the character it follows; without one it does nothing
    Handle<GameObject> mainModel;
    bool useMecanim = false;
    Handle<Animator> animator;
    Handle<GameObject> followTarget;  // the nearest enemy, else Mate
    Handle<GameObject> Mate;          // the player's animal
    float approachDistance = 30.0f;
    float detectRange = 100.0f;
    float lostSight = 200.0f;
    float speed = 4.0f;
    std::string movingAnimation;
    std::string idleAnimation;
    std::string eatAnimation;
    std::string hurtAnimation;
    std::vector<std::string> attackAnimation = std::vector<std::string>(1);  // the attack chain
    bool stayWithMate = false;
    bool flinch = false;
    bool stability = false;
    bool freeze = false;  // true holds it where it stands
    Handle<GameObject> attackPrefab;
    Handle<GameObject> attackPoint;
    float attackCast = 0.5f;
    float attackDelay = 1.0f;
    int continueAttack = 0;  // the chain's length: the number of attack clips
    float continueAttackDelay = 0.8f;
    AIStatef followState = AIStatef::FollowMaster;
    float distance = 0.0f;
    float masterDistance = 0.0f;
    int atk = 0;
    int mag = 0;
    bool cancelAttack = false;
    bool meleefwd = false;
    AIatkType attackType = AIatkType::Immobile;
    std::vector<std::string> attackVoice = std::vector<std::string>(3);
    std::string hurtVoice;
    Handle<GameObject> castEffect;
    Handle<missions::QuestManager> Quest;

    // The master farther than this is followed even in a fight.
    static constexpr float kLeashDistance = 30.0f;

    void describe(FieldList& fields) override;
    void awake() override;
    void start() override;
    void update() override;

    void Flinch(const glm::vec3& dir);

protected:
    void receiveFlinch(const glm::vec3& direction) override;

private:
    Routine attackChain();
    Routine lunge();
    Routine knockBack();
    void searchTarget();
    void distanceCheck();
    void face(const GameObject* other);
    void moveForward(float dt) const;
    bool statusFrozen() const;
    bool dead() const;
    void idleAnimationNow();
    void movingAnimationNow();
    float distanceTo(const GameObject& other) const;

    Handle<combat::StatusC> status_;
    Handle<CharacterController> controller_;
    AnimalClips clips_;
    long long flinchFrame_ = -1;  // the frame a kit hit last made it reel
};

}  // namespace apex::world
