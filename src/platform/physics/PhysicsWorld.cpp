#include "platform/physics/PhysicsWorld.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WorldImpl.h"

namespace apex {

using namespace detail;

namespace {

bool validLayer(const int layer) {
    if (layer >= 0 && layer < 32) return true;
    logDebug("Layer " + std::to_string(layer) + " does not exist (layers are 0 to 31); the setting was ignored.");
    return false;
}

}  // namespace

PhysicsWorld::Impl::Impl() {
    // Moving capsules stay inside their broadphase boxes for several steps instead of
    // leaving the tree every step (0.05 by default).
    gDbvtMargin = 0.5f;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(toBt(gravity));
    world.setForceUpdateAllAabbs(false);
    for (auto& m : layerMasks) m = 0xffffffffu;
    // Room for a crowd, so the queries of a busy frame do not grow them.
    candidates.reserve(1024);
    candidateStack.reserve(256);
    queryChecked.reserve(256);
}

PhysicsWorld::Impl::~Impl() {
    for (const auto& b : bodies) removeFromBullet(*b);
    for (const auto& p : parts) p->collider->part_ = nullptr;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::get() { return Engine::current().system<PhysicsWorld>(); }

glm::vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::setGravity(const glm::vec3& gravity) {
    impl_->gravity = gravity;
    impl_->world.setGravity(toBt(gravity));
    // Bullet only tells bodies that are awake.
    for (const auto& b : impl_->bodies)
        if (b->isRigid() && b->object && b->useGravity) b->rigid()->setGravity(toBt(gravity));
}

void PhysicsWorld::setLayerCollision(const int layerA, const int layerB, const bool collide) {
    if (!validLayer(layerA) || !validLayer(layerB)) return;
    auto set = [&](const int a, const int b) {
        if (collide) impl_->layerMasks[a] |= layerBit(b);
        else impl_->layerMasks[a] &= ~layerBit(b);
    };
    set(layerA, layerB);
    set(layerB, layerA);
    impl_->refilterAll = true;
}

bool PhysicsWorld::layersCollide(const int layerA, const int layerB) const {
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return false;
    return (impl_->layerMasks[layerA] & layerBit(layerB)) != 0;
}

void PhysicsWorld::ignoreCollision(const Collider& a, const Collider& b, const bool ignore) {
    impl_->setIgnore(a, b, ignore);
}

bool PhysicsWorld::isIgnoring(const Collider& a, const Collider& b) const { return impl_->collidersIgnored(a, b); }

std::size_t PhysicsWorld::ignoredPairCount() const { return impl_->ignoredPairs; }

void PhysicsWorld::syncTransforms() { impl_->sync(true); }

std::size_t PhysicsWorld::objectCount() const {
    return static_cast<std::size_t>(impl_->world.getNumCollisionObjects());
}

// Whatever game code moved since the last step (in update, routines, lateUpdate) is in
// place before this frame's fixedUpdate queries.
void PhysicsWorld::beginFrame() { impl_->sync(true); }

void PhysicsWorld::fixedStep(const float dt) {
    Impl& w = *impl_;
    w.sync(true);
    for (const auto& owned : w.bodies) {
        Body& b = *owned;
        if (!b.inBullet || !b.isRigid()) continue;
        btRigidBody& body = *b.rigid();
        const Rigidbody& rb = *b.rigidbody;
        b.velocityBefore = toGlm(body.getLinearVelocity());
        if (!rb.hasTargetPosition_ && !rb.hasTargetRotation_) continue;
        // Kinematic bodies reach their target during the step; Bullet derives their
        // velocity from the move, so they push what stands in the way.
        const btTransform& local = b.compound || b.parts.empty() ? btTransform::getIdentity() : b.parts.front()->local;
        btTransform target = body.getWorldTransform() * local.inverse();
        if (rb.hasTargetPosition_) target.setOrigin(toBt(rb.targetPosition_));
        if (rb.hasTargetRotation_) target.setRotation(toBt(rb.targetRotation_));
        target = target * local;
        body.setWorldTransform(target);
        if (b.kind == BodyKind::Dynamic) {
            body.setInterpolationWorldTransform(target);
            body.activate(true);
        }
        w.world.updateSingleAabb(&body);
    }
    w.world.stepSimulation(dt, 0, dt);
    w.writeBackRigidBodies();
    w.reportContacts();
}

void PhysicsWorld::sceneUnloaded() {
    impl_->triggerPairs.clear();
    impl_->touchPairs.clear();
}

}  // namespace apex
