#pragma once
// The enemy AI every hostile or huntable animal carries. An aggressive animal finds the
// nearest player's animal or ally, chases it, stops at striking distance and strikes with
// timed attack objects; hurt, it searches much farther. A harmless one never targets
// anyone: it runs about while the player is near and calms down once the player is far.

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
class AudioSource;
class Canvas;
class CharacterController;
}  // namespace apex
namespace apex::combat {
class StatusC;
}  // namespace apex::combat

namespace apex::world {

class PatrollingAiC;

class AIsetC final : public Component, public combat::FlinchReceiver, public SkillRelay {
public:
    enum class AIState : int { Moving = 0, Pausing = 1, Idle = 2, Patrol = 3 };

    bool Agressive = false;
    Handle<GameObject> mainModel;    // carries the legacy clips; this object when empty
    Handle<GameObject> followTarget;  // what it chases; cleared when the player hides from enemies
    float approachDistance = 2.0f;    // striking distance
    float detectRange = 15.0f;
    float lostSight = 100.0f;
    float speed = 4.0f;
    float FleeAwayDistance = 20.0f;
    bool useMecanim = false;
    Handle<Animator> animator;
    std::string movingAnimation;
    std::string walkAnimation;
    std::string idleAnimation;
    std::string hurtAnimation;
    std::vector<std::string> attackAnimation;
    bool flinch = false;
    bool stability = false;  // hits make it not reel
    bool freeze = false;     // an attack or a skill runs
    Handle<GameObject> bulletPrefab;  // the normal attack's attack object
    Handle<GameObject> attackPoint;   // this object when empty
    Handle<GameObject> CastEffect;
    float attackCast = 0.3f;
    float attackDelay = 0.5f;
    AIState followState = AIState::Idle;
    float distance = 0.0f;
    int atk = 0;
    int matk = 0;
    glm::vec3 knock{0.0f};
    bool cancelAttack = false;
    bool attacking = false;
    bool castSkill = false;
    Handle<GameObject> gos;  // the player's animal, for a harmless animal
    std::string attackVoice;
    std::string hurtVoice;
    bool aimAtTarget = true;
    float aimUpward = 0.8f;
    // The floating health bar, shown while the animal is engaged; when not set, the first
    // canvas among the animal's children.
    Handle<Canvas> HealthCanvas;
    bool isPatrolling = false;
    float distance1 = 0.0f;  // to the player, for a harmless animal

    void describe(FieldList& fields) override;
    void awake() override;
    void start() override;
    void update() override;

    void Flinch(const glm::vec3& dir);
    void ActivateSkill(GameObject& skill, float castTime, float delay, const std::string& anim, float MinDist,
                       float MaxDist);

protected:
    void receiveFlinch(const glm::vec3& direction) override;
    void onSkillAsked(GameObject& skillTemplate, const float castTime, const float delay, const std::string& animation,
                      const float minDistance, const float maxDistance) override {
        ActivateSkill(skillTemplate, castTime, delay, animation, minDistance, maxDistance);
    }

private:
    Routine attack();
    Routine skill(Handle<GameObject> skillTemplate, float castTime, float delay, std::string anim);
    Routine knockBack();
    void searchTarget();
    // False when the harmless animal's patrol was just switched: the frame ends there.
    bool fleeCheck();
    void distanceCheck();
    void aim(const GameObject& target) const;
    GameObject* target() const;
    void faceTarget(const GameObject* target);
    bool statusFrozen() const;
    void idleAnimationNow();
    void movingAnimationNow();
    void showHealth(bool shown) const;
    void moveForward(float dt) const;
    // False for a character whose death has begun: its body is no quarry.
    bool alive(const GameObject& candidate) const;

    Handle<combat::StatusC> status_;
    Handle<PatrollingAiC> patrol_;
    Handle<CharacterController> controller_;
    Handle<AudioSource> healthSound_;
    AnimalClips clips_;
    long long flinchFrame_ = -1;  // the frame a kit hit last made it reel
    bool toldNoStatus_ = false;
    // The status of each character the search has met, looked up once.
    struct Quarry {
        Handle<const GameObject> object;
        Handle<const combat::StatusC> status;
    };
    mutable std::vector<Quarry> quarries_;
};

}  // namespace apex::world
