// Keeping every Bullet object where its transform says, and the transforms of rigid
// bodies where Bullet moved them.

#include <cstddef>
#include <cstring>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeMath.h"
#include "platform/physics/WorldImpl.h"

namespace apex {

using namespace detail;

// Puts the Bullet object where the owner's transform is now.
void PhysicsWorld::Impl::placeBody(Body& b) {
    worldTransformOf(*b.owner, b.position, b.rotation, b.scale);
    watches[b.index].position = b.position;
    watches[b.index].rotation = b.rotation;
    if (!b.object) return;
    btTransform frame(toBt(b.rotation), toBt(b.position));
    if (b.kind == BodyKind::Controller) {
        const Part& p = *b.parts.front();
        frame = btTransform(btQuaternion::getIdentity(), toBt(b.position + b.rotation * p.desc.center));
    } else if (b.kind == BodyKind::Terrain) {
        frame = btTransform(btQuaternion::getIdentity(), toBt(b.position)) * b.parts.front()->local;
    } else if (!b.compound && !b.parts.empty()) {
        frame = frame * b.parts.front()->local;
    }
    b.object->setWorldTransform(frame);
    // Rigid bodies turn between syncs: only a ball stays round for them.
    b.uprightRound = !b.parts.empty() && (b.isRigid() ? !b.compound && b.parts.front()->desc.type == ShapeType::Sphere
                                                      : isUprightRound(*b.parts.front()));
    if (b.isRigid()) {
        b.rigid()->setInterpolationWorldTransform(frame);
        if (b.kind == BodyKind::Dynamic) b.rigid()->activate(true);
    }
    if (b.inBullet) world.updateSingleAabb(b.object.get());
}

void PhysicsWorld::Impl::sync(const bool full) {
    if (!pendingParts.empty() || !pendingBodies.empty()) buildPending();
    if (!full) {
        if (queryCheckedDirty) {
            queryChecked.clear();
            for (std::size_t i = 0; i < watches.size(); ++i)
                if (watches[i].checkOnQuery) queryChecked.push_back(static_cast<std::uint32_t>(i));
            queryCheckedDirty = false;
        }
        for (std::size_t k = 0; k < queryChecked.size(); ++k) {
            const std::size_t i = queryChecked[k];
            const Watch& w = watches[i];
            const GameObject& o = *w.owner;
            const Transform& t = o.transform();
            // Bitwise, so one compare covers the position and the rotation that follows it.
            static_assert(offsetof(Watch, rotation) == offsetof(Watch, position) + sizeof(glm::vec3));
            const bool same = o.parent() ? t.position() == w.position && t.rotation() == w.rotation
                                         : std::memcmp(&t.localPosition, &w.position, sizeof(glm::vec3)) == 0 &&
                                               std::memcmp(&t.localRotation, &w.rotation, sizeof(glm::quat)) == 0;
            if (same) continue;
            syncBody(*bodies[i]);
            if (queryCheckedDirty) {
                // A body was rebuilt and the list reordered: check everything instead.
                sync(true);
                return;
            }
        }
        if (!pendingParts.empty() || !pendingBodies.empty()) buildPending();
        return;
    }
    if (refilterAll) {
        refilterAll = false;
        for (const auto& b : bodies)
            if (b->inBullet) {
                removeFromBullet(*b);
                addToBullet(*b);
            }
    }
    // syncBody may take a body out to rebuild it, which swaps the last body into its slot:
    // that one is then synced in the same slot.
    // The colliders of objects marked static (props, walls, water, the ground) are not
    // reshaped by game code: after their first full check only their own placement is
    // compared, so a world of thousands of trees costs little here. One moved by hand is
    // still followed.
    for (std::size_t i = 0; i < bodies.size();) {
        // The bodies and their owners lie all over the heap: ask for the next ones early.
        if (i + 8 < bodies.size()) __builtin_prefetch(bodies[i + 8].get());
        if (i + 4 < bodies.size()) __builtin_prefetch(&bodies[i + 4]->owner->transform());
        Body* b = bodies[i].get();
        const Transform& t = b->owner->transform();
        if (b->settled && std::memcmp(&t.localPosition, &b->settledPosition, sizeof(glm::vec3)) == 0 &&
            std::memcmp(&t.localRotation, &b->settledRotation, sizeof(glm::quat)) == 0 &&
            std::memcmp(&t.localScale, &b->settledScale, sizeof(glm::vec3)) == 0) {
            ++i;
            continue;
        }
        syncBody(*b);
        if (i < bodies.size() && bodies[i].get() == b) {
            b->settled = b->owner->isStatic() && (b->kind == BodyKind::Static || b->kind == BodyKind::Trigger) && b->inBullet;
            b->settledPosition = t.localPosition;
            b->settledRotation = t.localRotation;
            b->settledScale = t.localScale;
            ++i;
        }
    }
    if (!pendingParts.empty() || !pendingBodies.empty()) buildPending();
}

void PhysicsWorld::Impl::syncBody(Body& b) {
    bool rebuild = false;
    for (const Part* p : b.parts)
        if (p->collider->isTrigger != p->trigger || !(p->collider->shapeDesc() == p->desc)) rebuild = true;
    glm::vec3 pos, scale;
    glm::quat rot;
    worldTransformOf(*b.owner, pos, rot, scale);
    if (scale != b.scale) rebuild = true;
    if (rebuild) {
        // Rare: a size, a trigger flag or a scale changed. Build the colliders again.
        for (Part* p : b.parts) dropPairsOf(*p);
        if (b.isRigid()) {
            removeFromBullet(b);
            releaseParts(b);
            b.rebuild = true;
            pendingBodies.push_back(&b);
        } else {
            Part* p = b.parts.front();
            destroyBody(b);  // b is gone after this
            pendingParts.push_back(p);
        }
        return;
    }
    const int layer = b.owner->layer();
    if (layer != b.layer) {
        leaveLayer(b);
        joinLayer(b, layer);
        if (b.inBullet) {
            removeFromBullet(b);
            addToBullet(b);
        }
    }
    if (b.isRigid() && (b.rigidbody->mass != b.mass || b.rigidbody->drag != b.drag ||
                        b.rigidbody->angularDrag != b.angularDrag || b.rigidbody->useGravity != b.useGravity ||
                        b.rigidbody->freezeRotation != b.freezeRotation ||
                        b.rigidbody->isKinematic != (b.kind == BodyKind::Kinematic)))
        applyRigidSettings(b);
    if (b.kind == BodyKind::Controller && pos == b.position && b.parts.front()->desc.center == glm::vec3(0.0f)) {
        // A controller turning on the spot: its upright capsule stays where it is.
        b.rotation = rot;
        watches[b.index].rotation = rot;
        return;
    }
    if (pos != b.position || rot != b.rotation) {
        placeBody(b);
        if ((b.kind == BodyKind::Static || b.kind == BodyKind::Trigger) && !b.moved) {
            // From now on static triggers notice it (and it them): let the broadphase
            // look at its pairs again.
            b.moved = true;
            removeFromBullet(b);
            addToBullet(b);
        }
    }
}

void PhysicsWorld::Impl::writeBackRigidBodies() {
    for (const auto& owned : bodies) {
        Body& b = *owned;
        if (!b.inBullet || !b.isRigid()) continue;
        Rigidbody& rb = *b.rigidbody;
        if (b.kind == BodyKind::Kinematic) {
            if (rb.hasTargetPosition_ || rb.hasTargetRotation_) {
                Transform& t = b.owner->transform();
                if (rb.hasTargetPosition_) t.setPosition(rb.targetPosition_);
                if (rb.hasTargetRotation_) t.setRotation(rb.targetRotation_);
                rb.hasTargetPosition_ = rb.hasTargetRotation_ = false;
                worldTransformOf(*b.owner, b.position, b.rotation, b.scale);
                watches[b.index].position = b.position;
                watches[b.index].rotation = b.rotation;
            }
            continue;
        }
        if (!b.rigid()->isActive()) continue;
        const btTransform frame = b.compound || b.parts.empty()
                                      ? b.rigid()->getWorldTransform()
                                      : b.rigid()->getWorldTransform() * b.parts.front()->local.inverse();
        Transform& t = b.owner->transform();
        t.setPosition(toGlm(frame.getOrigin()));
        t.setRotation(glm::normalize(toGlm(frame.getRotation())));
        worldTransformOf(*b.owner, b.position, b.rotation, b.scale);
        watches[b.index].position = b.position;
        watches[b.index].rotation = b.rotation;
    }
}

}  // namespace apex
