// Rays and sphere overlaps.

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ShapeMath.h"
#include "platform/physics/WorldImpl.h"

namespace apex {

using namespace detail;

namespace {

// Rays longer than this are cut: Bullet measures hits as fractions of the segment.
constexpr float kLongestRay = 100000.0f;
// Up to this many bodies on a query's layers, they are tested one by one.
constexpr std::size_t kFewBodies = 48;

// Receives the tree leaves that overlap a query box. Each leaf's data is a broadphase proxy, and
// the proxy's client object is the collision object. It only appends, so the list must be emptied
// before the walk starts.
struct CollectLeaves final : btDbvt::ICollide {
    explicit CollectLeaves(std::vector<btCollisionObject*>& o) : out(&o) {}
    std::vector<btCollisionObject*>* out;
    void Process(const btDbvtNode* leaf) override {
        out->push_back(static_cast<btCollisionObject*>(static_cast<btBroadphaseProxy*>(leaf->data)->m_clientObject));
    }
};

// A ray's view of the world: layer mask and trigger choice, and no collider the ray
// starts inside. Keeps the nearest hit, or the nearest hit on each collider. Spheres,
// capsules and boxes are solved here exactly; meshes, hulls, compounds and the terrain go
// to Bullet's own ray tests through the RayResultCallback side.
class RayHits final : public btBroadphaseRayCallback, public btCollisionWorld::RayResultCallback {
public:
    // The two ends must differ, because the direction is found by dividing by the segment's
    // length. A null list means only the nearest hit is wanted and ends up in closest. Otherwise
    // the hits go to the caller's list, which has to outlive this object.
    RayHits(const btVector3& from, const btVector3& to, const LayerMask mask, const QueryTriggers triggers,
            std::vector<RaycastHit>* all)
        : from_(from), to_(to), length_((to - from).length()), mask_(mask), triggers_(triggers), all_(all) {
        dir_ = (to - from) / length_;
        // The broadphase tests boxes with the inverse direction. An axis the ray doesn't move
        // along gets a huge value instead of a division by zero: straight down, (0, -1, 0), gives
        // an inverse y of -1 with sign 1, and huge x and z with sign 0.
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir_[i] == 0 ? BT_LARGE_FLOAT : 1 / dir_[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // dir_ has length 1, so distances along it are world units and the whole ray is length_
        // long.
        m_lambda_max = length_;
        // Convex shapes are cast against with GJK instead of Bullet's default, the faster and less
        // exact subsimplex cast. No backface flag is set, so triangles are hit from both sides.
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    // Each collision object whose box the ray crosses.
    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than a hit at the very start. When every collider is wanted the
        // fraction stays at 1, so this never ends such a query.
        if (m_closestHitFraction == 0) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const Body* b = bodyOf(object);
        if (!b || (layerBit(b->layer) & mask_) == 0) return true;
        if (b->kind == BodyKind::Trigger && triggers_ == QueryTriggers::Ignore) return true;
        if (b->kind == BodyKind::Terrain) {
            btScalar distance;
            btVector3 normal;
            // The reach shrinks with the nearest hit so far: on a 50 unit ray with a hit at 20 the
            // fraction is 0.4, and later solids are tested only up to 20. The distance is turned
            // back into a fraction because offer and Bullet's callback both work in fractions.
            if (rayTerrain(*b->parts.front(), from_, dir_, length_ * m_closestHitFraction, distance, normal))
                offer(*b, *b->parts.front(), distance / length_, normal);
            return true;
        }
        if (!b->compound && !b->parts.empty() && isSimpleSolid(*b->parts.front())) {
            btScalar distance;
            btVector3 normal;
            if (raySimpleSolid(*b->parts.front(), from_, dir_, length_ * m_closestHitFraction, distance, normal))
                offer(*b, *b->parts.front(), distance / length_, normal);
            return true;
        }
        // Bullet wants the ray's ends as transforms; only their origins matter here. Its hits come
        // back through addSingleResult on this same object.
        const btTransform from(btQuaternion::getIdentity(), from_), to(btQuaternion::getIdentity(), to_);
        btCollisionWorld::rayTestSingle(from, to, object, object->getCollisionShape(), object->getWorldTransform(),
                                        *this);
        return true;
    }

    // Bullet's answers for the other shapes.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, const bool normalInWorldSpace) override {
        const Body* b = bodyOf(r.m_collisionObject);
        // For a child of a compound Bullet sets the shape part to -1 and puts the child's index
        // where a triangle index would be. Other hits pass -1 as the child.
        const int child =
            r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1 ? r.m_localShapeInfo->m_triangleIndex : -1;
        Part* p = b ? partOf(*b, child) : nullptr;
        // Returning the unchanged fraction drops this hit without shortening the ray, so a
        // collider around the start doesn't hide what lies beyond it.
        if (!p || pointInside(*p, from_)) return m_closestHitFraction;
        // Some shapes report the normal in their own space. It is a direction, so only the
        // rotation part of the transform applies.
        const btVector3 normal = normalInWorldSpace
                                     ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        offer(*b, *p, r.m_hitFraction, normal.normalized());
        return m_closestHitFraction;
    }

    bool found() const { return closest.collider != nullptr; }
    RaycastHit closest;

private:
    // Every hit, from the exact solvers or from Bullet, ends here. With a list,
    // m_closestHitFraction is left alone so that farther colliders are still reported; without
    // one, each nearer hit shortens the rest of the search.
    void offer(const Body& b, const Part& p, const btScalar fraction, const btVector3& normal) {
        RaycastHit hit;
        hit.collider = p.collider;
        hit.gameObject = p.owner;
        hit.rigidbody = b.rigidbody;
        hit.point = toGlm(from_ + dir_ * (fraction * length_));
        hit.normal = toGlm(normal);
        hit.distance = fraction * length_;
        if (all_) {
            // A mesh can report several triangles for one collider. The collider keeps a single
            // entry, replaced only by a nearer hit.
            auto same =
                std::find_if(all_->begin(), all_->end(), [&](const RaycastHit& h) { return h.collider == hit.collider; });
            if (same == all_->end()) all_->push_back(hit);
            else if (hit.distance < same->distance) *same = hit;
            return;  // keep looking past it
        }
        // The fraction starts at 1, so a first hit exactly at the ray's end would fail the strict
        // comparison; found() lets it in.
        if (fraction < m_closestHitFraction || !found()) {
            m_closestHitFraction = fraction;
            closest = hit;
        }
    }

    btVector3 from_, to_, dir_;
    btScalar length_;
    LayerMask mask_;
    QueryTriggers triggers_;
    std::vector<RaycastHit>* all_;
};

// Turns a direction of any length into a segment: direction (0, 0, 2) with a distance of 10 ends
// 10 units along z, not 20. On false the ends are not written.
bool rayEnds(const glm::vec3& origin, const glm::vec3& direction, const float maxDistance, btVector3& from,
             btVector3& to) {
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(len > 0.0f) || !(maxDistance > 0.0f)) return false;
    from = toBt(origin);
    to = toBt(origin + direction / len * std::min(maxDistance, kLongestRay));
    return true;
}

}  // namespace

// Fills the shared candidates list from both broadphase trees, the moving and the fixed one. Only
// boxes are compared and layers are ignored, so callers must filter the result and finish with it
// before the next query overwrites it.
void PhysicsWorld::Impl::gatherCandidates(const btVector3& min, const btVector3& max) {
    candidates.clear();
    const btDbvtVolume volume = btDbvtVolume::FromMM(min, max);
    CollectLeaves collect(candidates);
    for (const btDbvt& tree : broadphase.m_sets) tree.collideTVNoStackAlloc(tree.m_root, volume, candidateStack, collect);
}

bool PhysicsWorld::raycast(const Ray& ray, RaycastHit& hit, const float maxDistance, const LayerMask mask,
                           const QueryTriggers triggers) {
    return raycast(ray.origin, ray.direction, hit, maxDistance, mask, triggers);
}

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                           const float maxDistance, const LayerMask mask, const QueryTriggers triggers) {
    btVector3 from, to;
    if (!rayEnds(origin, direction, maxDistance, from, to)) return false;
    // Bodies moved since the last query have to be placed before the broadphase is asked, or the
    // ray would meet them at their old positions.
    impl_->sync(false);
    RayHits cb(from, to, mask, triggers, nullptr);
    impl_->broadphase.rayTest(from, to, cb);
    if (!cb.found()) return false;
    hit = cb.closest;
    return true;
}

bool PhysicsWorld::raycastDown(const glm::vec3& origin, RaycastHit& hit, const float maxDistance,
                               const LayerMask mask, const QueryTriggers triggers) {
    return raycast(origin, glm::vec3(0.0f, -1.0f, 0.0f), hit, maxDistance, mask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Ray& ray, const float maxDistance, const LayerMask mask,
                                                 const QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    btVector3 from, to;
    if (!rayEnds(ray.origin, ray.direction, maxDistance, from, to)) return hits;
    impl_->sync(false);
    RayHits cb(from, to, mask, triggers, &hits);
    impl_->broadphase.rayTest(from, to, cb);
    // The broadphase visits boxes in tree order, so the hits arrive unsorted.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

// Returns how many colliders touch the sphere, which can be more than out holds; the surplus is
// counted but not written. Terrain is never reported.
std::size_t PhysicsWorld::overlapSphere(const glm::vec3& center, const float radius, std::span<Collider*> out,
                                        const LayerMask mask, const QueryTriggers triggers) {
    // Refuses negative and NaN radii. Zero passes and tests a single point.
    if (!(radius >= 0.0f)) return 0;
    Impl& w = *impl_;
    w.sync(false);
    const btVector3 c = toBt(center);
    const btVector3 r(radius, radius, radius);
    const btVector3 lo = c - r, hi = c + r;
    std::size_t inMask = 0;
    for (int layer = 0; layer < 32; ++layer)
        if (mask & layerBit(layer)) inMask += w.layerBodies[layer].size();
    if (inMask <= kFewBodies) {
        // Few bodies on these layers: their broadphase boxes, one by one.
        w.candidates.clear();
        for (int layer = 0; layer < 32; ++layer)
            if (mask & layerBit(layer))
                for (Body* b : w.layerBodies[layer]) {
                    const btBroadphaseProxy* proxy = b->inBullet ? b->object->getBroadphaseHandle() : nullptr;
                    if (proxy && TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax))
                        w.candidates.push_back(b->object.get());
                }
    } else {
        w.gatherCandidates(lo, hi);
    }
    std::size_t found = 0;
    for (const btCollisionObject* o : w.candidates) {
        const Body* b = bodyOf(o);
        // The mask is checked again because the tree walk gathers bodies of every layer.
        if (!b || b->kind == BodyKind::Terrain || (layerBit(b->layer) & mask) == 0) continue;
        if (b->kind == BodyKind::Trigger && triggers == QueryTriggers::Ignore) continue;
        // Parts are counted one by one, so a body with several colliders can add several entries.
        for (const Part* p : b->parts) {
            if (!sphereTouches(*p, c, radius)) continue;
            if (found < out.size()) out[found] = p->collider;
            ++found;
        }
    }
    return found;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const glm::vec3& center, const float radius, const LayerMask mask,
                                                   const QueryTriggers triggers) {
    // Starts with room for 64. If 100 colliders touch, the first pass returns 100, the list grows
    // to that and a second pass fills it.
    std::vector<Collider*> out(64);
    std::size_t n = overlapSphere(center, radius, out, mask, triggers);
    if (n > out.size()) {
        out.resize(n);
        n = overlapSphere(center, radius, out, mask, triggers);
    }
    out.resize(n);
    return out;
}

}  // namespace apex
