/*
 * Each physics step looks for a target, picks a chasing or wandering walk, adds the fall and makes
 * one controller move. Bites run beside this as a routine that shares biting_ with the step. The
 * object needs its CharacterController before awake() looks it up, because fixedUpdate() uses the
 * pointer unchecked.
 */
#include "Enemy.h"

#include <array>
#include <cmath>

#include "ChaseRules.h"

using namespace apex;

namespace chase {

void Enemy::awake() { controller_ = gameObject().getComponent<CharacterController>(); }

void Enemy::lookFor() {
    std::array<Collider*, 16> seen;
    const glm::vec3 at = transform().position();
    const std::size_t found =
        PhysicsWorld::get().overlapSphere(at, kSightRadius, seen, layerBit(kMoverLayer), QueryTriggers::Ignore);
    GameObject* nearest = nullptr;
    float best = 0.0f;
    // The count is capped at the array size, in case the query reports more hits than it could
    // store.
    for (std::size_t i = 0; i < std::min(found, seen.size()); ++i) {
        GameObject& o = seen[i]->gameObject();
        const glm::vec3 d = o.transform().position() - at;
        const float dist2 = glm::dot(d, d);
        if (!nearest || dist2 < best) {
            nearest = &o;
            best = dist2;
        }
    }
    if (nearest) target_ = nearest;  // nobody in sight: keep chasing the old one
}

void Enemy::faceToward(const glm::vec3& direction) {
    // Forward is -z at zero yaw, hence the minus signs: direction (0, 0, -1) gives angle 0 and (1,
    // 0, 0) gives -90 degrees.
    transform().setRotation(glm::angleAxis(std::atan2(-direction.x, -direction.z), glm::vec3(0, 1, 0)));
}

// biting_ covers the wind-up and the recovery, so bites start at least 0.8 s apart. The place is
// taken after the wind-up, so a target that moved away in time can be missed.
Routine Enemy::bite() {
    biting_ = true;
    co_await wait(kWindUp);
    GameObject& hit = GameObject::create("Bite");
    hit.setTag("Bite");
    hit.transform().setPosition(transform().position() + transform().forward() * kBiteAhead);
    auto& volume = hit.addComponent<SphereCollider>();
    volume.radius = kBiteRadius;
    volume.isTrigger = true;
    destroy(hit, kBiteLife);
    ++bites;
    co_await wait(kRecovery);
    biting_ = false;
}

void Enemy::fixedUpdate() {
    const float dt = Time::deltaTime();
    lookFor();
    const glm::vec3 at = transform().position();
    glm::vec3 walk(0.0f);
    if (GameObject* t = target_.get()) {
        glm::vec3 toward = t->transform().position() - at;
        const float distance = glm::length(toward);
        if (distance > kGiveUpDistance) {
            target_.reset();
        } else {
            if (distance <= kAttackReach && !biting_) startRoutine(bite());
            toward.y = 0.0f;
            const float flat = glm::length(toward);
            // A target straight above or below leaves no flat direction, and dividing by that
            // length would break the move.
            if (flat > 1e-4f) {
                faceToward(toward);
                walk = toward / flat * kChaseSpeed * dt;
            }
        }
        if (target_) {
            walking_ = false;  // after the chase, the wandering starts with a rest
            wanderTime_ = 0.0f;
        }
    }
    // Tested again rather than in an else, so an enemy that has just given up starts its rest in
    // this same step.
    if (!target_) {
        wanderTime_ += dt;
        if (!walking_ && wanderTime_ >= kStandSeconds) {
            walking_ = true;
            wanderTime_ = 0.0f;
            transform().setEulerAngles({0.0f, static_cast<float>(Random::range(0, 360)), 0.0f});
        } else if (walking_ && wanderTime_ >= kWalkSeconds) {
            walking_ = false;
            wanderTime_ = 0.0f;
        }
        if (walking_) walk = transform().forward() * kWanderSpeed * dt;
    }
    // Landing clears the built-up fall speed, then gravity adds one step's worth, so a grounded
    // enemy is still pressed lightly down.
    if (controller_->isGrounded() && fall_ < 0.0f) fall_ = 0.0f;
    fall_ -= kGravity * dt;
    controller_->move(walk + glm::vec3(0.0f, fall_ * dt, 0.0f));
}

}  // namespace chase
