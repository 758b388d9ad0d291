/*
 * Ties a collider to the physics world through the component callbacks: enabling adds it,
 * disabling removes it, and destroying clears its ignores.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeMath.h"
#include "platform/physics/WorldImpl.h"

namespace apex {

int Collider::layer() const { return gameObject().layer(); }

Rigidbody* Collider::attachedRigidbody() const {
    for (const auto& c : gameObject().components())
        if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->isLive()) return rb;
    return nullptr;
}

Bounds Collider::bounds() const {
    // Syncing comes first so that the box reflects moved transforms. A collider without a part,
    // body or object gets a zero-size box at its position.
    if (part_) PhysicsWorld::get().syncTransforms();
    if (!part_ || !part_->body || !part_->body->object) {
        const glm::vec3 p = transform().position();
        return {p, p};
    }
    btVector3 lo, hi;
    part_->shape->getAabb(detail::partFrame(*part_), lo, hi);
    return {detail::toGlm(lo), detail::toGlm(hi)};
}

void Collider::onEnable() { PhysicsWorld::get().impl().addCollider(*this); }

void Collider::onDisable() {
    // Leaving is skipped when the engine has no physics world.
    if (auto* w = Engine::current().findSystem<PhysicsWorld>()) w->impl().removeCollider(*this);
}

void Collider::onDestroy() {
    if (auto* w = Engine::current().findSystem<PhysicsWorld>()) w->impl().forgetIgnores(*this);
}

}  // namespace apex
