/*
 * Runs an allied animal as a state machine that update() steps once a frame. Whatever outranks the
 * state comes first there (death, a lunge, a freeze, a flinch, the leash to the master); then
 * searchTarget() picks the nearest living enemy and followState decides the move. Attacks run
 * beside it as a coroutine: attackChain() raises freeze, which makes update() return early, and a
 * chain that runs to its end passes control on through distanceCheck(). A hit enters through
 * Flinch(), which sets cancelAttack so that the chain stops at its next check. start() must come
 * before update(), as it looks up the status, controller and clips used throughout.
 */
#include "world/AIfriendC.h"

#include <cmath>
#include <limits>

#include "combat/StatusC.h"
#include "game/GameMessages.h"
#include "game/GameTags.h"
#include "missions/QuestManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "world/GlobalConditionC.h"

namespace apex::world {

namespace {

constexpr int kHurtLayer = 10;
constexpr float kLungeSpeed = 5.0f;
constexpr float kBackOffSpeed = 0.5f;

const Tag& enemyTag() {
    static const Tag tag{game::tags::Enemy};
    return tag;
}

}  // namespace

void AIfriendC::describe(FieldList& fields) {
    fields.add("master", master);
    fields.add("mainModel", mainModel);
    fields.add("useMecanim", useMecanim);
    fields.add("animator", animator);
    fields.add("followTarget", followTarget);
    fields.add("Mate", Mate);
    fields.add("approachDistance", approachDistance);
    fields.add("detectRange", detectRange);
    fields.add("lostSight", lostSight);
    fields.add("speed", speed);
    fields.add("movingAnimation", movingAnimation);
    fields.add("idleAnimation", idleAnimation);
    fields.add("eatAnimation", eatAnimation);
    fields.add("hurtAnimation", hurtAnimation);
    fields.add("attackAnimation", attackAnimation);
    fields.add("stayWithMate", stayWithMate);
    fields.add("flinch", flinch);
    fields.add("stability", stability);
    fields.add("freeze", freeze);
    fields.add("attackPrefab", attackPrefab);
    fields.add("attackPoint", attackPoint);
    fields.add("attackCast", attackCast);
    fields.add("attackDelay", attackDelay);
    fields.add("continueAttack", continueAttack);
    fields.add("continueAttackDelay", continueAttackDelay);
    // The labels stand in the order of the enum's values, from Moving 0 to FollowMaster 4, so a
    // new state has to go in at the same place in both.
    fields.addEnum("followState", followState, {"Moving", "Pausing", "Escape", "Idle", "FollowMaster"});
    fields.add("distance", distance);
    fields.add("masterDistance", masterDistance);
    fields.add("atk", atk);
    fields.add("mag", mag);
    fields.add("cancelAttack", cancelAttack);
    fields.add("meleefwd", meleefwd);
    fields.addEnum("attackType", attackType, {"Immobile", "MeleeDash"});
    fields.add("attackVoice", attackVoice);
    fields.add("hurtVoice", hurtVoice);
    fields.add("castEffect", castEffect);
    fields.add("Quest", Quest);
}

// A kit hit calls the AI and broadcasts the message as well: one hit is one flinch, so the
// message counts only when no call came in the same frame. Scripts send the message alone.
void AIfriendC::awake() {
    onMessage(game::Flinch, [this](const glm::vec3& dir) {
        if (flinchFrame_ != Time::frameCount()) Flinch(dir);
    });
}

void AIfriendC::receiveFlinch(const glm::vec3& direction) {
    // The frame is noted before the reaction, so the message that follows in the same frame is
    // dropped. This relies on the call coming before the message.
    flinchFrame_ = Time::frameCount();
    Flinch(direction);
}

void AIfriendC::start() {
    GameObject& self = gameObject();
    Mate = findWithTag(Tag(game::tags::Player));
    followTarget = findWithTag(enemyTag());
    self.setTag(Tag(game::tags::Ally));
    Quest = missions::QuestManager::ins ? missions::QuestManager::ins : Handle<missions::QuestManager>(findFirst<missions::QuestManager>());
    if (!mainModel) mainModel = &self;
    if (!animator) animator = mainModel->getComponent<Animator>();
    status_ = self.getComponent<combat::StatusC>();
    controller_ = self.getComponent<CharacterController>();
    if (combat::StatusC* status = status_.get()) {
        status->mainModel = mainModel;
        status->useMecanim = useMecanim;
        atk = status->atk;
        mag = status->matk;
    }
    // A missing master is no more than logged here. update() reads the handle afresh on every call
    // and returns while it is empty, so a master assigned later sets the ally going.
    if (!master) logDebug("Please Assign It's Master first");
    if (!attackPoint) attackPoint = &self;
    // Whatever length was set before is replaced by the number of clips. With three clips and the
    // default times a full chain lasts 3 * (0.5 + 0.8) + 1.0 = 4.9 s.
    continueAttack = static_cast<int>(attackAnimation.size());
    followState = AIStatef::FollowMaster;
    clips_.bind(mainModel.get(), animator.get(), useMecanim);
    if (!useMecanim) {
        clips_.switchTo(movingAnimation);
        clips_.setLayer(hurtAnimation, kHurtLayer);
    } else {
        clips_.setRun(true);
    }
}

void AIfriendC::update() {
    const GameObject* leader = master.get();
    if (!leader) return;
    if (dead()) return;  // a fallen ally lies where it fell until its body goes
    const float dt = Time::deltaTime();
    // The lunge is tested before freeze because attackChain() holds freeze up while lunge() runs;
    // the other way round the dash would not move. At 5 units a second, 0.2 s carry the ally about
    // 1 unit.
    if (meleefwd && !statusFrozen()) {
        if (CharacterController* controller = controller_.get(); controller && controller->enabled())
            controller->move(transform().forward() * kLungeSpeed * dt);
        return;
    }
    // While attackChain() keeps freeze up nothing below runs, searchTarget() included, so a chain
    // stays on the target it began with.
    if (freeze || statusFrozen() || GlobalConditionC::freezeAll) return;
    if (useMecanim) clips_.setHurt(flinch);
    if (flinch) {
        cancelAttack = true;
        if (CharacterController* controller = controller_.get(); controller && controller->enabled())
            controller->simpleMove(-transform().forward() * kBackOffSpeed);
        return;
    }
    // Left far behind, it hurries after its master whatever it was doing.
    if (distanceTo(*leader) > kLeashDistance) {
        face(leader);
        // The position is written directly, so the ally catches up even without an enabled
        // controller. There is no return: the state below still acts in the same frame and may
        // turn the ally back to its enemy.
        transform().setPosition(transform().position() + transform().forward() * speed * dt);
        movingAnimationNow();
    }
    if (Input::getKeyDown("E") && !eatAnimation.empty()) {
        face(Mate.get());
        clips_.play(eatAnimation);
    }
    searchTarget();
    // The player's animal stands in when no enemy is left. That is why attacks are started only
    // after a comparison with Mate: without it the ally would strike at the player's animal.
    if (!followTarget) followTarget = Mate;
    const GameObject* target = followTarget.get();
    switch (followState) {
        case AIStatef::Moving:
            masterDistance = distanceTo(*leader);
            if (masterDistance > detectRange + 5.0f) {
                followState = AIStatef::FollowMaster;
                movingAnimationNow();
            } else if (target) {
                distance = distanceTo(*target);
                if (distance <= approachDistance) {
                    // The chain is started once, on the change into Pausing. Further chains come
                    // from distanceCheck(), so the Pausing branch itself only turns the ally and
                    // watches the distances.
                    followState = AIStatef::Pausing;
                    idleAnimationNow();
                    if (followTarget != Mate) startRoutine(attackChain());
                } else if (distance <= lostSight) {
                    moveForward(dt);
                    face(target);
                } else {
                    followState = AIStatef::Idle;
                    idleAnimationNow();
                }
            }
            break;
        case AIStatef::Pausing:
            face(target);
            if (distanceTo(*leader) > 12.0f) {
                followState = AIStatef::FollowMaster;
                movingAnimationNow();
            } else if (target && distanceTo(*target) > approachDistance) {
                followState = AIStatef::Moving;
                movingAnimationNow();
            }
            break;
        case AIStatef::Idle:
            // An enemy more than 4 units higher or lower does not start a chase, however near it
            // is. The height is tested here alone; an ally already in Moving goes on regardless of
            // it.
            if (target && distanceTo(*target) < detectRange &&
                std::abs(target->transform().position().y - transform().position().y) <= 4.0f) {
                followState = AIStatef::Moving;
                movingAnimationNow();
            } else if (distanceTo(*leader) > 8.0f) {
                followState = AIStatef::FollowMaster;
                movingAnimationNow();
            }
            break;
        case AIStatef::FollowMaster:
            // Following stops at 7 units and Idle resumes it beyond 8, so with an enemy present
            // but out of range an ally at 7.5 keeps to what it was doing instead of flickering
            // between the two. With no enemy, searchTarget() sets this state again on each pass
            // and 7 alone decides.
            if (distanceTo(*leader) > 7.0f) {
                moveForward(dt);
                face(leader);
            } else {
                followState = AIStatef::Idle;
                idleAnimationNow();
            }
            break;
        case AIStatef::Escape: break;
    }
}

// The nearest living enemy anywhere; with none the ally goes back to its master.
void AIfriendC::searchTarget() {
    const glm::vec3 at = transform().position();
    float best = std::numeric_limits<float>::max();
    GameObject* nearest = nullptr;
    Engine::current().forEachWithTag(enemyTag(), [&](GameObject& enemy) {
        const glm::vec3 d = enemy.transform().position() - at;
        const float squared = glm::dot(d, d);
        // Squared distances order enemies just as real ones do (3 and 4 units compare as 9 and 16)
        // and save the root. The status lookup comes second, so it is spent only on an enemy
        // nearer than the best so far; of two equally near, the first one met stays.
        if (squared >= best) return;
        // A fallen enemy keeps its tag while its body lies there: it is no foe any more.
        if (const combat::StatusC* status = enemy.getComponent<combat::StatusC>(); status && status->dead) return;
        best = squared;
        nearest = &enemy;
    });
    followTarget = nearest;
    if (!nearest) {
        followState = AIStatef::FollowMaster;
        movingAnimationNow();
    }
}

Routine AIfriendC::attackChain() {
    // Attack values are read again for each chain, so a status that changed since start() counts
    // from the next chain on.
    if (const combat::StatusC* status = status_.get()) {
        atk = status->atk;
        mag = status->matk;
    }
    cancelAttack = false;
    while (flinch) co_await nextFrame();
    for (int c = 0; c < continueAttack; ++c) {
        // Raised again for each strike and held through the closing attackDelay. Every way out of
        // the chain after this point has to lower it, or update() would stay shut out.
        freeze = true;
        if (attackType == AIatkType::MeleeDash) startRoutine(lunge());
        // The target may have moved since the last strike, so the ally turns to it each time
        // before winding up.
        face(followTarget.get());
        if (c < static_cast<int>(attackAnimation.size())) clips_.play(attackAnimation[static_cast<std::size_t>(c)]);
        if (GameObject* effect = castEffect.get()) effect->setActive(true);
        co_await wait(attackCast);
        // A hit, or a stun, web or ice that took hold during the wind-up, breaks the chain;
        // so does its death.
        if (cancelAttack || flinch || statusFrozen() || dead()) {
            freeze = false;
            if (GameObject* effect = castEffect.get()) effect->setActive(false);
            co_return;
        }
        if (c < static_cast<int>(attackVoice.size())) playVoice(gameObject(), attackVoice[static_cast<std::size_t>(c)]);
        if (const GameObject* attack = attackPrefab.get()) {
            const GameObject* point = attackPoint ? attackPoint.get() : &gameObject();
            spawnAttackObject(*attack, point->transform(), atk, mag, game::tags::Player, gameObject());
        }
        co_await wait(continueAttackDelay);
    }
    if (GameObject* effect = castEffect.get()) effect->setActive(false);
    co_await wait(attackDelay);
    freeze = false;
    distanceCheck();
}

Routine AIfriendC::lunge() {
    meleefwd = true;
    co_await wait(0.2);
    meleefwd = false;
}

// Decides what follows a finished chain. The master comes first: beyond detectRange + 5 (105 by
// default) the ally goes back to it. Otherwise an enemy at 25 units is attacked again at once,
// being within the default approachDistance of 30, and one at 60 is chased.
void AIfriendC::distanceCheck() {
    const GameObject* leader = master.get();
    const GameObject* target = followTarget.get();
    if (!leader || distanceTo(*leader) > detectRange + 5.0f) {
        followState = AIStatef::FollowMaster;
        movingAnimationNow();
    } else if (target && followTarget != Mate && distanceTo(*target) <= approachDistance) {
        face(target);
        startRoutine(attackChain());
    } else if (target && followTarget != Mate) {
        followState = AIStatef::Moving;
        movingAnimationNow();
    } else {
        followState = AIStatef::Idle;
        idleAnimationNow();
    }
}

// The direction of the hit is not used. The ally turns to its target and update() then backs it
// off against its own facing, so it gives way from its foe wherever the blow came from. With
// stability set it does not react at all, and a hit that leaves no health makes no sound.
void AIfriendC::Flinch(const glm::vec3& /*dir*/) {
    if (stability) return;
    if (const combat::StatusC* status = status_.get(); !hurtVoice.empty() && (!status || status->health > 0))
        playVoice(gameObject(), hurtVoice);
    cancelAttack = true;
    face(followTarget.get());
    startRoutine(knockBack());
    movingAnimationNow();
    followState = AIStatef::Moving;
}

Routine AIfriendC::knockBack() {
    flinch = true;
    co_await wait(0.2);
    flinch = false;
}

void AIfriendC::face(const GameObject* other) {
    if (other) faceOnGround(transform(), other->transform().position());
}

void AIfriendC::moveForward(const float dt) const {
    if (CharacterController* controller = controller_.get(); controller && controller->enabled())
        controller->move(transform().forward() * speed * dt);
}

// An ally without a status counts as alive here and as not frozen in statusFrozen(), so it still
// follows and fights.
bool AIfriendC::dead() const {
    const combat::StatusC* status = status_.get();
    return status && status->dead;
}

bool AIfriendC::statusFrozen() const {
    const combat::StatusC* status = status_.get();
    return status && status->freeze;
}

void AIfriendC::idleAnimationNow() {
    if (useMecanim) clips_.setRun(false);
    else clips_.switchTo(idleAnimation);
}

// The ally's clips start at once rather than cross-fading.
void AIfriendC::movingAnimationNow() {
    if (useMecanim) clips_.setRun(true);
    else clips_.switchTo(movingAnimation);
}

// Height counts too: a target 3 units away along the ground and 4 units up is 5 units away.
float AIfriendC::distanceTo(const GameObject& other) const {
    return glm::distance(transform().position(), other.transform().position());
}

}  // namespace apex::world
