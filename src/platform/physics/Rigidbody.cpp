/*
 * Passes a component's velocity and force requests to the Bullet body the physics world keeps for
 * it. Calls that change motion get the body through bulletBody, which may sync the world first,
 * and then wake it; reads use the body as it stands. Move targets are only stored here, and
 * PhysicsWorld::fixedStep applies them before simulating.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/physics/WorldImpl.h"

namespace apex {

using namespace detail;

namespace {

// The Bullet body, built now if the world has not got to it yet.
btRigidBody* bulletBody(detail::Body*& body, const bool live) {
    if (!live) return nullptr;
    // The parameter refers to the component's own body_, so the check after the sync sees what the
    // sync built.
    if (!body || !body->object || body->rebuild) PhysicsWorld::get().syncTransforms();
    return body && body->object ? body->rigid() : nullptr;
}

}  // namespace

// Copies the settings only; body_ and pending move targets are left out, so two components do not
// share one Bullet body.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      useGravity(other.useGravity),
      isKinematic(other.isKinematic),
      freezeRotation(other.freezeRotation) {}

glm::vec3 Rigidbody::velocity() const {
    return body_ && body_->object ? toGlm(body_->rigid()->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    if (btRigidBody* b = bulletBody(body_, isLive())) {
        b->setLinearVelocity(toBt(v));
        b->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    return body_ && body_->object ? toGlm(body_->rigid()->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    if (btRigidBody* b = bulletBody(body_, isLive())) {
        b->setAngularVelocity(toBt(w));
        b->activate(true);
    }
}

void Rigidbody::addForce(const glm::vec3& force, const ForceMode mode) {
    btRigidBody* b = bulletBody(body_, isLive());
    if (!b || isKinematic) return;
    const btVector3 f = toBt(force);
    switch (mode) {
        case ForceMode::Force: b->applyCentralForce(f); break;
        // Bullet divides force by mass, so an acceleration of 3 on mass 2 is passed as force 6.
        case ForceMode::Acceleration: b->applyCentralForce(f * mass); break;
        case ForceMode::Impulse: b->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor()); break;
    }
    b->activate(true);
}

void Rigidbody::addTorque(const glm::vec3& torque, const ForceMode mode) {
    btRigidBody* b = bulletBody(body_, isLive());
    if (!b || isKinematic) return;
    // setAngularVelocity does not apply the angular factor itself, so without this the velocity
    // modes could turn a locked axis.
    const btVector3 t = toBt(torque) * b->getAngularFactor();
    switch (mode) {
        case ForceMode::Force: b->applyTorque(t); break;
        case ForceMode::Acceleration: b->setAngularVelocity(b->getAngularVelocity() + t * Time::fixedDeltaTime()); break;
        case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + t); break;
    }
    b->activate(true);
}

void Rigidbody::movePosition(const glm::vec3& position) {
    targetPosition_ = position;
    hasTargetPosition_ = true;
}

void Rigidbody::moveRotation(const glm::quat& rotation) {
    targetRotation_ = rotation;
    hasTargetRotation_ = true;
}

glm::vec3 Rigidbody::position() const {
    if (!body_ || !body_->object || !body_->inBullet) return transform().position();
    const btTransform& frame = body_->object->getWorldTransform();
    if (body_->compound || body_->parts.empty()) return toGlm(frame.getOrigin());
    // With one part, the Bullet frame is the object's pose times the part's local offset, and the
    // inverse removes it: unrotated, a frame at y 3 with an offset of 1 gives 2.
    return toGlm((frame * body_->parts.front()->local.inverse()).getOrigin());
}

bool Rigidbody::isSleeping() const { return body_ && body_->object && !body_->object->isActive(); }

void Rigidbody::wakeUp() {
    if (btRigidBody* b = bulletBody(body_, isLive())) b->activate(true);
}

void Rigidbody::onEnable() { PhysicsWorld::get().impl().addRigidbody(*this); }

void Rigidbody::onDisable() {
    // The lookup can give null, and then there is no world to leave.
    if (auto* w = Engine::current().findSystem<PhysicsWorld>()) w->impl().removeRigidbody(*this);
}

}  // namespace apex
