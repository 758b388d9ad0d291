/*
 * Walks its object round a circle about the origin at a steady speed, falling under gravity, and
 * counts the bite volumes that touch it.
 */
#include "Mover.h"

#include <cmath>

#include "ChaseRules.h"

using namespace apex;

namespace chase {

void Mover::awake() { controller_ = gameObject().getComponent<CharacterController>(); }

void Mover::fixedUpdate() {
    const float dt = Time::deltaTime();
    const glm::vec3 at = transform().position();
    // Aim at the point of the circle one step ahead of where it stands now.
    const float angle = std::atan2(at.z, at.x) + kMoverSpeed * dt / radius;
    const glm::vec3 ahead(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
    glm::vec3 walk = ahead - glm::vec3(at.x, 0.0f, at.z);
    const float len = glm::length(walk);
    // Stretched or cut to one full step, so a mover pushed off its circle heads back at normal
    // speed instead of jumping there.
    if (len > 1e-6f) walk *= kMoverSpeed * dt / len;
    if (controller_->isGrounded() && fall_ < 0.0f) fall_ = 0.0f;
    fall_ -= kGravity * dt;
    controller_->move(walk + glm::vec3(0.0f, fall_ * dt, 0.0f));
}

void Mover::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Bite")) ++bitten;
}

}  // namespace chase
