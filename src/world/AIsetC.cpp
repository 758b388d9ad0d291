/*
 * Runs an enemy or a shy animal as a state machine stepped by update(), with attacks, skills and
 * knock-backs as coroutines beside it. An aggressive animal looks for prey in searchTarget(); the
 * other kind goes through fleeCheck(), which switches its patrol. Distance then moves it between
 * Idle, Moving and Pausing. attack() and skill() raise freeze to hold that machine still, and a
 * finished attack() goes on to distanceCheck(), which strikes again or resumes the chase. Flinch()
 * sets cancelAttack, which both coroutines read after their wind-up. followTarget is read through
 * target(), since the animal it names may have died or gone since it was chosen.
 */
#include "world/AIsetC.h"

#include <limits>

#include "combat/StatusC.h"
#include "game/GameMessages.h"
#include "game/GameTags.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Canvas.h"
#include "world/GlobalConditionC.h"
#include "world/PatrollingAiC.h"

namespace apex::world {

namespace {

// The hurt clip plays over whatever the legs do.
constexpr int kHurtLayer = 10;
// The player's animal, its clan and pets: a handful, so the list stays short.
constexpr std::size_t kQuarriesKept = 8;

const Tag& playerTag() {
    static const Tag tag{game::tags::Player};
    return tag;
}
const Tag& allyTag() {
    static const Tag tag{game::tags::Ally};
    return tag;
}

float squaredDistance(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d);
}

}  // namespace

void AIsetC::describe(FieldList& fields) {
    fields.add("Agressive", Agressive);
    fields.add("mainModel", mainModel);
    fields.add("followTarget", followTarget);
    fields.add("approachDistance", approachDistance);
    fields.add("detectRange", detectRange);
    fields.add("lostSight", lostSight);
    fields.add("speed", speed);
    fields.add("FleeAwayDistance", FleeAwayDistance);
    fields.add("useMecanim", useMecanim);
    fields.add("animator", animator);
    fields.add("movingAnimation", movingAnimation);
    fields.add("walkAnimation", walkAnimation);
    fields.add("idleAnimation", idleAnimation);
    fields.add("hurtAnimation", hurtAnimation);
    fields.add("attackAnimation", attackAnimation);
    fields.add("flinch", flinch);
    fields.add("stability", stability);
    fields.add("freeze", freeze);
    fields.add("bulletPrefab", bulletPrefab);
    fields.add("attackPoint", attackPoint);
    fields.add("CastEffect", CastEffect);
    fields.add("attackCast", attackCast);
    fields.add("attackDelay", attackDelay);
    fields.addEnum("followState", followState, {"Moving", "Pausing", "Idle", "Patrol"});
    fields.add("distance", distance);
    fields.add("atk", atk);
    fields.add("matk", matk);
    fields.add("knock", knock);
    fields.add("cancelAttack", cancelAttack);
    fields.add("attacking", attacking);
    fields.add("castSkill", castSkill);
    fields.add("gos", gos);
    fields.add("attackVoice", attackVoice);
    fields.add("hurtVoice", hurtVoice);
    fields.add("aimAtTarget", aimAtTarget);
    fields.add("aimUpward", aimUpward);
    fields.add("HealthCanvas", HealthCanvas);
    fields.add("isPatrolling", isPatrolling);
    fields.add("distance1", distance1);
}

// A kit hit calls the AI and broadcasts the message as well: one hit is one flinch, so the
// message counts only when no call came in the same frame. Scripts send the message alone.
void AIsetC::awake() {
    onMessage(game::Flinch, [this](const glm::vec3& dir) {
        if (flinchFrame_ != Time::frameCount()) Flinch(dir);
    });
}

void AIsetC::receiveFlinch(const glm::vec3& direction) {
    flinchFrame_ = Time::frameCount();
    Flinch(direction);
}

void AIsetC::start() {
    GameObject& self = gameObject();
    self.setTag(Tag(game::tags::Enemy));
    if (!HealthCanvas) HealthCanvas = self.getComponentInChildren<Canvas>(true);
    if (Canvas* canvas = HealthCanvas.get()) {
        // The sound sits on the canvas's own object and has to be found before showHealth(), which
        // switches both together.
        healthSound_ = canvas->gameObject().getComponent<AudioSource>();
        if (canvas->enabled()) showHealth(false);
    }
    if (!attackPoint) attackPoint = &self;
    if (!mainModel) mainModel = &self;
    status_ = self.getComponent<combat::StatusC>();
    patrol_ = self.getComponent<PatrollingAiC>();
    controller_ = self.getComponent<CharacterController>();
    if (combat::StatusC* status = status_.get()) {
        status->useMecanim = useMecanim;
        status->mainModel = mainModel;
        // Copied once: attack() and skill() use these fields and do not go back to the status, so
        // a status whose values change later needs them copied again.
        atk = status->atk;
        matk = status->matk;
    }
    followState = AIState::Idle;
    // mainModel has its default by now, which this lookup needs, and bind() below needs both.
    if (useMecanim && !animator) animator = mainModel->getComponent<Animator>();
    clips_.bind(mainModel.get(), animator.get(), useMecanim);
    if (!useMecanim) {
        clips_.play(idleAnimation);
        clips_.setLayer(hurtAnimation, kHurtLayer);
    }
    // Remembers whether the animal patrolled from the start. fleeCheck() leaves such a patrol
    // switched on and changes only its Run; a patrol that was off is switched on for the flight
    // and off again afterwards.
    isPatrolling = patrol_ && patrol_->enabled();
}

void AIsetC::update() {
    const combat::StatusC* status = status_.get();
    if (!status && !toldNoStatus_) {
        toldNoStatus_ = true;
        logDebug("Enemy " + gameObject().path() + " has no status: it fights at full health and cannot die.");
    }
    if (status && status->dead) return;
    if (!Agressive) {
        // The range is overwritten, not masked: an animal made Agressive later sees no farther
        // than 0 until detectRange is set again, unless it is hurt.
        detectRange = 0.0f;
        if (!fleeCheck()) return;
    } else {
        searchTarget();
    }
    if (useMecanim) clips_.setHurt(flinch);
    const float dt = Time::deltaTime();
    // Tested before freeze, so an animal hit in the middle of an attack is still pushed. Over the
    // 0.2 s of knockBack() a knock of length 1 moves it about 1.2 units (1 * 6 * 0.2).
    if (flinch) {
        if (CharacterController* controller = controller_.get(); controller && controller->enabled())
            controller->move(knock * 6.0f * dt);
        return;
    }
    if (freeze || statusFrozen()) return;
    // Going to Idle rather than just returning means that the chase starts afresh, health bar
    // included, once the general freeze ends.
    if (GlobalConditionC::freezeAll) {
        followState = AIState::Idle;
        idleAnimationNow();
        return;
    }
    GameObject* chased = target();
    if (!chased) {
        if (followState == AIState::Moving || followState == AIState::Pausing) {
            followState = AIState::Idle;
            idleAnimationNow();
        }
        return;
    }
    distance = glm::distance(transform().position(), chased->transform().position());
    switch (followState) {
        case AIState::Moving:
            movingAnimationNow();
            if (distance <= approachDistance) {
                // Set before attack() starts, so that update() does not start a second one from
                // Moving. Later strikes come from distanceCheck(); Pausing itself only turns the
                // animal and waits for the target to step out of reach.
                followState = AIState::Pausing;
                startRoutine(attack());
            } else if (distance < lostSight) {
                moveForward(dt);
                faceTarget(chased);
            } else {
                // Out of sight: it gives up and heals.
                if (combat::StatusC* s = status_.get()) s->health = s->maxHealth;
                // Full health also brings the radius in searchTarget() back to plain detectRange.
                followState = AIState::Idle;
                showHealth(false);
                idleAnimationNow();
            }
            break;
        case AIState::Pausing:
            idleAnimationNow();
            faceTarget(chased);
            if (distance > approachDistance) followState = AIState::Moving;
            break;
        case AIState::Idle:
            // Anything still targeted is chased again at once.
            idleAnimationNow();
            followState = AIState::Moving;
            showHealth(true);
            break;
        case AIState::Patrol: break;
    }
}

// The nearest player's animal or ally in reach. Hurt, it looks much farther: whoever
// struck it from afar is found. Finding nobody keeps the old target.
void AIsetC::searchTarget() {
    const combat::StatusC* status = status_.get();
    const bool hurt = status && status->health < status->maxHealth;
    // With a detectRange of 20 and a lostSight of 50, an unhurt animal looks 20 units far and a
    // hurt one 73.
    const float radius = hurt ? detectRange + lostSight + 3.0f : detectRange;
    const glm::vec3 at = transform().position();
    // Starting from the squared radius lets one comparison test both reach and nearness. Equality
    // passes, so a candidate exactly at the radius counts, and at equal distance an ally wins over
    // the player's animal because allies are walked second.
    float best = radius * radius;
    GameObject* nearest = nullptr;
    const auto consider = [&](GameObject& candidate) {
        const float d = squaredDistance(at, candidate.transform().position());
        if (d <= best && alive(candidate)) {
            best = d;
            nearest = &candidate;
        }
    };
    Engine& engine = Engine::current();
    engine.forEachWithTag(playerTag(), consider);
    engine.forEachWithTag(allyTag(), consider);
    if (nearest) followTarget = nearest;
}

// Returns false in the frame in which it switches the patrol on or off, and update() then leaves
// the rest of that frame out. The two limits lie 5 units apart: with a FleeAwayDistance of 10 the
// flight begins under 10 and ends beyond 15, and in between nothing changes, so an animal at the
// edge does not dither.
bool AIsetC::fleeCheck() {
    GameObject* player = findWithTag(playerTag());
    gos = player;
    if (!player) return true;
    distance1 = glm::distance(transform().position(), player->transform().position());
    PatrollingAiC* patrol = patrol_.get();
    if (distance1 < FleeAwayDistance) {
        if (!isPatrolling && patrol && !patrol->enabled()) {
            patrol->setEnabled(true);
            return false;
        }
        if (patrol) patrol->Run = true;
        showHealth(true);
    } else if (distance1 > FleeAwayDistance + 5.0f) {
        if (patrol) patrol->Run = false;
        if (!isPatrolling && patrol && patrol->enabled()) {
            patrol->setEnabled(false);
            return false;
        }
        showHealth(false);
    }
    return true;
}

Routine AIsetC::attack() {
    cancelAttack = false;
    // Either flag also turns away a second attack while one is under way.
    if (flinch || statusFrozen() || freeze || attacking) co_return;
    freeze = attacking = true;
    // The last clip of a longer list is never drawn; an animal without attack clips
    // strikes without one.
    const int clipCount = static_cast<int>(attackAnimation.size());
    if (clipCount > 0) {
        const int c = clipCount == 1 ? 0 : Random::range(0, clipCount - 1);
        clips_.play(attackAnimation[static_cast<std::size_t>(c)]);
    }
    // The attack point is turned as the wind-up begins and not again, so a target that moves
    // during attackCast can get out of the line.
    if (const GameObject* chased = target(); aimAtTarget && chased) aim(*chased);
    co_await wait(attackCast);
    const combat::StatusC* status = status_.get();
    if (cancelAttack || (status && status->dead)) {
        // Both flags must come down here too, or the animal would stand frozen for good.
        // distanceCheck() is not needed on this path: after a hit Flinch() has already set Moving,
        // and a dead animal does nothing more.
        freeze = attacking = false;
        co_return;
    }
    if (!flinch) playVoice(gameObject(), attackVoice);
    if (const GameObject* bullet = bulletPrefab.get()) {
        const GameObject* point = attackPoint ? attackPoint.get() : &gameObject();
        spawnAttackObject(*bullet, point->transform(), atk, matk, game::tags::Enemy, gameObject());
    }
    if (GameObject* effect = CastEffect.get()) {
        effect->setActive(true);
        co_await wait(0.5);
        // The handle is read again because the effect may have been destroyed during the wait. The
        // half second adds to the pause: a cast of 0.5 s and a delay of 1 s hold the animal for 2
        // s with an effect and 1.5 s without.
        if (GameObject* shown = CastEffect.get()) shown->setActive(false);
    }
    co_await wait(attackDelay);
    // The flags have to be lowered before distanceCheck(): the attack() it may start gives up at
    // once if either is still up.
    freeze = attacking = false;
    distanceCheck();
}

// Keeps a fight going without update(): a target still in reach gets the next attack straight
// away, one that stepped back is chased, and with no target or under a general freeze the animal
// falls back to Idle.
void AIsetC::distanceCheck() {
    GameObject* chased = target();
    if (!chased || GlobalConditionC::freezeAll) {
        followState = AIState::Idle;
        idleAnimationNow();
        return;
    }
    if (glm::distance(transform().position(), chased->transform().position()) <= approachDistance) {
        faceTarget(chased);
        startRoutine(attack());
    } else {
        followState = AIState::Moving;
        movingAnimationNow();
    }
}

// Starts a skill if the moment allows it and otherwise does nothing, without telling the caller.
// Both limits are included: for 5 to 20 a target at 5 will do and one at 4 will not. Silence in
// the status stops skills but not plain attacks.
void AIsetC::ActivateSkill(GameObject& skill, const float castTime, const float delay, const std::string& anim,
                           const float MinDist, const float MaxDist) {
    cancelAttack = false;
    const GameObject* chased = target();
    if (flinch || !chased || castSkill) return;
    const float d = glm::distance(transform().position(), chased->transform().position());
    if (d < MinDist || d > MaxDist) return;
    if (const combat::StatusC* status = status_.get(); status && (status->silence || status->freeze)) return;
    // this-> is needed because the parameter of the same name hides the method.
    startRoutine(this->skill(Handle<GameObject>(&skill), castTime, delay, anim));
}

// The parameters are taken by value because the coroutine outlives the call that started it: a
// reference to the caller's string could dangle after the first wait. The template is held by
// handle, and if it is gone after the wind-up nothing is spawned.
Routine AIsetC::skill(const Handle<GameObject> skillTemplate, const float castTime, const float delay,
                      const std::string anim) {
    freeze = castSkill = true;
    clips_.play(anim);
    if (const GameObject* chased = target(); aimAtTarget && chased) aim(*chased);
    co_await wait(castTime);
    const combat::StatusC* status = status_.get();
    if (!cancelAttack && !(status && status->dead)) {
        if (const GameObject* cast = skillTemplate.get()) {
            const GameObject* point = attackPoint ? attackPoint.get() : &gameObject();
            spawnAttackObject(*cast, point->transform(), atk, matk, game::tags::Enemy, gameObject());
        }
        // Waited for only when the cast went through; a cancelled skill frees the animal right
        // after the wind-up.
        co_await wait(delay);
    }
    freeze = castSkill = false;
}

// Breaks off a wind-up and sends the animal after its target. It leaves freeze alone, since the
// running coroutine lowers that itself; a hit that lands after the wind-up therefore does not
// shorten attackDelay.
void AIsetC::Flinch(const glm::vec3& /*dir*/) {
    if (stability) return;
    if (const combat::StatusC* status = status_.get(); !hurtVoice.empty() && (!status || status->health > 0))
        playVoice(gameObject(), hurtVoice);
    cancelAttack = true;
    faceTarget(target());
    startRoutine(knockBack());
    if (!useMecanim) {
        clips_.play(hurtAnimation);
        clips_.crossFade(movingAnimation);
    } else {
        clips_.play(hurtAnimation);
        clips_.setRun(true);
    }
    followState = AIState::Moving;
}

// A hit stops a running animal for a moment; it runs on afterwards. Without a patrol there
// is no run to stop.
Routine AIsetC::knockBack() {
    // The flinch lasts 0.2 s, but a stopped patrol runs again only 1.7 s after the hit. A
    // moveDuration of 0 marks the patrol as stopped; if it has been given another value in the
    // meantime, the patrol is left as it is.
    flinch = true;
    float remembered = 0.0f;
    if (PatrollingAiC* patrol = patrol_.get(); patrol && patrol->Run) {
        remembered = patrol->moveDuration;
        patrol->Run = false;
        patrol->idleDuration = 2.0f;
        patrol->moveDuration = 0.0f;
    }
    co_await wait(0.2);
    flinch = false;
    co_await wait(1.5);
    if (PatrollingAiC* patrol = patrol_.get(); patrol && patrol->moveDuration == 0.0f) {
        patrol->Run = true;
        patrol->moveDuration = remembered;
        patrol->idleDuration = 0.0f;
    }
}

// Turns the attack point, whose transform the spawned attack starts from. The aim is raised by
// aimUpward only if target and point differ by more than 0.3 in height; on level ground it goes
// straight at the target's position. With the default attack point, the animal itself, the whole
// animal turns.
void AIsetC::aim(const GameObject& chased) const {
    GameObject* point = attackPoint.get();
    if (!point) return;
    glm::vec3 aimAt = chased.transform().position();
    if (std::abs(aimAt.y - point->transform().position().y) > 0.3f) aimAt.y += aimUpward;
    point->transform().lookAt(aimAt);
}

// A destroyed, hidden or dead target is no target: a fallen ally lies a few seconds before
// its body goes, and the enemy turns to whoever still fights.
GameObject* AIsetC::target() const {
    GameObject* chased = followTarget.get();
    return chased && chased->activeInHierarchy() && alive(*chased) ? chased : nullptr;
}

// Remembers the status of each candidate by object id, so that the search, which runs every frame,
// need not look the component up again. A candidate without a status counts as alive.
bool AIsetC::alive(const GameObject& candidate) const {
    for (Quarry& q : quarries_)
        if (q.object.id() == candidate.id()) {
            // One without a status is asked again: it may have been given one since.
            if (!q.status) q.status = candidate.getComponent<combat::StatusC>();
            const combat::StatusC* status = q.status.get();
            return !status || !status->dead;
        }
    if (quarries_.size() >= kQuarriesKept)
        std::erase_if(quarries_, [](const Quarry& q) { return !q.object; });
    // The limit of 8 sets off a clearing of destroyed entries and is not a cap: with 8 entries of
    // which 2 are gone the list drops to 6 and grows to 7 here, while 8 living ones become 9.
    const combat::StatusC* status = candidate.getComponent<combat::StatusC>();
    quarries_.push_back({Handle<const GameObject>(&candidate), Handle<const combat::StatusC>(status)});
    return !status || !status->dead;
}

void AIsetC::faceTarget(const GameObject* chased) {
    if (chased) faceOnGround(transform(), chased->transform().position());
}

bool AIsetC::statusFrozen() const {
    const combat::StatusC* status = status_.get();
    return status && status->freeze;
}

void AIsetC::idleAnimationNow() {
    if (useMecanim) clips_.setRun(false);
    else clips_.crossFade(idleAnimation);
}

void AIsetC::movingAnimationNow() {
    if (useMecanim) clips_.setRun(true);
    else clips_.crossFade(movingAnimation);
}

// Canvas and sound are each optional, so an animal without a health bar passes through here
// unharmed.
void AIsetC::showHealth(const bool shown) const {
    if (Canvas* canvas = HealthCanvas.get()) canvas->setEnabled(shown);
    if (AudioSource* sound = healthSound_.get()) sound->setEnabled(shown);
}

// Without an enabled controller the animal stays where it is, though its states go on changing.
void AIsetC::moveForward(const float dt) const {
    if (CharacterController* controller = controller_.get(); controller && controller->enabled())
        controller->move(transform().forward() * speed * dt);
}

}  // namespace apex::world
