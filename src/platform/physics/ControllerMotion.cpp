// How a character controller moves: collide-and-slide against the colliders near it,
// climbing steps, and standing on the terrain by its sampled height.
//
// The terrain is never swept: a capsule sweep against a heightfield is costly (every
// triangle under the capsule is a separate cast), while the height under the capsule is
// a bilinear sample. Only the colliders the broadphase finds around the move are swept.

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/ControllerHit.h"
#include "platform/physics/ShapeMath.h"
#include "platform/physics/TerrainData.h"
#include "platform/physics/WorldImpl.h"

namespace apex {

using namespace detail;

bool PhysicsWorld::Impl::terrainUnder(const glm::vec3& p, float& height, Part** part) const {
    for (Body* b : terrains) {
        Part* tp = b->parts.front();
        const TerrainData* d = tp->terrain;
        if (!d) continue;
        const float x = p.x - b->position.x, z = p.z - b->position.z;
        const float lx = x - d->origin.x, lz = z - d->origin.z;
        if (lx < 0.0f || lz < 0.0f || lx > d->sizeX() || lz > d->sizeZ()) continue;
        height = b->position.y + d->sampleHeight(x, z);
        *part = tp;
        return true;
    }
    return false;
}

namespace {

constexpr int kMaxSlides = 4;
constexpr int kMaxHits = 8;
constexpr float kTiny = 1e-5f;

struct HitRecord {
    Collider* collider;
    glm::vec3 point;
    glm::vec3 normal;
};

struct Sweep {
    float fraction = 1.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    const btCollisionObject* object = nullptr;
    int child = -1;
};

class ClosestSweep final : public btCollisionWorld::ConvexResultCallback {
public:
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, const bool normalInWorldSpace) override {
        m_closestHitFraction = r.m_hitFraction;
        hit.fraction = r.m_hitFraction;
        hit.object = r.m_hitCollisionObject;
        hit.child =
            r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1 ? r.m_localShapeInfo->m_triangleIndex : -1;
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : hit.object->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit.normal = toGlm(n);
        hit.point = toGlm(r.m_hitPointLocal);
        return r.m_hitFraction;
    }
    Sweep hit;
};

// One move of one controller.
class Mover {
public:
    Mover(PhysicsWorld::Impl& world, const CharacterController& cc, const btConvexShape& capsule, const float radius,
          const float halfHeight)
        : world_(world), cc_(cc), capsule_(capsule), radius_(radius), halfHeight_(halfHeight),
          cosSlope_(std::cos(glm::radians(std::clamp(cc.slopeLimit, 0.0f, 90.0f))) - 1e-4f) {}

    // The capsule swept from `from` to `to` against the candidates; false when clear.
    bool sweep(const glm::vec3& from, const glm::vec3& to, Sweep& out) const {
        if (world_.candidates.empty()) return false;
        ClosestSweep cb;
        const btTransform a(btQuaternion::getIdentity(), toBt(from)), b(btQuaternion::getIdentity(), toBt(to));
        const btVector3 start = toBt(from), move = toBt(to - from);
        for (btCollisionObject* o : world_.candidates) {
            const Body& other = *bodyOf(o);
            if (other.uprightRound) {
                const Part& p = *other.parts.front();
                btScalar t;
                btVector3 n, at;
                if (sweepUprightCapsule(p, start, move, radius_, halfHeight_ - radius_, t, n, at) &&
                    t < cb.m_closestHitFraction) {
                    cb.m_closestHitFraction = t;
                    cb.hit = {static_cast<float>(t), toGlm(at), toGlm(n), o, -1};
                }
                continue;
            }
            btCollisionWorld::objectQuerySingle(&capsule_, a, b, o, o->getCollisionShape(), o->getWorldTransform(), cb,
                                                0.0f);
        }
        if (!cb.hit.object) return false;
        out = cb.hit;
        const float len = glm::length(out.normal);
        out.normal = len > kTiny ? out.normal / len : glm::vec3(0, 1, 0);
        if (glm::dot(out.normal, to - from) > 0.0f) out.normal = -out.normal;  // always facing the capsule
        return true;
    }

    // Moves `at` along `motion` up to the first obstacle, keeping the skin gap. Returns the
    // distance travelled; `hit` is set when something was met (within the skin counts).
    float advance(glm::vec3& at, const glm::vec3& motion, Sweep& hit, bool& met) const {
        met = false;
        const float dist = glm::length(motion);
        if (dist < kTiny) return 0.0f;
        const glm::vec3 dir = motion / dist;
        const float reach = dist + cc_.skinWidth;
        if (!sweep(at, at + dir * reach, hit)) {
            at += motion;
            return dist;
        }
        met = true;
        const float travel = std::clamp(hit.fraction * reach - cc_.skinWidth, 0.0f, dist);
        at += dir * travel;
        return travel;
    }

    CollisionFlags classify(const glm::vec3& at, const Sweep& s) const {
        const float lowCentre = at.y - halfHeight_ + radius_, highCentre = at.y + halfHeight_ - radius_;
        if (s.point.y < lowCentre - 1e-3f) return walkable(s.normal) ? CollisionFlags::Below : CollisionFlags::Sides;
        if (s.point.y > highCentre + 1e-3f) return CollisionFlags::Above;
        return CollisionFlags::Sides;
    }

    bool walkable(const glm::vec3& n) const { return n.y >= cosSlope_; }

    // Up by stepOffset, along `walk`, and down again onto what is there.
    bool tryStep(const glm::vec3& at, const glm::vec3& walk, glm::vec3& out, Sweep& landing, bool& landed) const {
        landed = false;
        if (glm::length(walk) < kTiny) return false;
        glm::vec3 p = at;
        Sweep s;
        bool met;
        const float rise = advance(p, glm::vec3(0, cc_.stepOffset, 0), s, met);
        if (rise < 1e-4f) return false;
        if (advance(p, walk, s, met) < 1e-4f) return false;
        advance(p, glm::vec3(0, -rise, 0), landing, landed);
        if (landed && !walkable(landing.normal) && !flatBeyond(landing, walk)) return false;
        out = p;
        return true;
    }

    // Resting on a ledge's rounded edge: whether the top just past it is flat ground
    // (a ledge to step onto) rather than more steep slope.
    bool flatBeyond(const Sweep& edge, const glm::vec3& walk) const {
        if (!edge.object) return false;
        const glm::vec3 ahead = edge.point + glm::normalize(walk) * 0.05f;
        const btVector3 from = toBt(ahead + glm::vec3(0, cc_.stepOffset, 0));
        const btVector3 to = toBt(ahead - glm::vec3(0, cc_.stepOffset, 0));
        btCollisionWorld::ClosestRayResultCallback ray(from, to);
        const btTransform rayFrom(btQuaternion::getIdentity(), from), rayTo(btQuaternion::getIdentity(), to);
        auto* object = const_cast<btCollisionObject*>(edge.object);
        btCollisionWorld::rayTestSingle(rayFrom, rayTo, object, object->getCollisionShape(), object->getWorldTransform(),
                                        ray);
        return ray.hasHit() && walkable(toGlm(ray.m_hitNormalWorld.normalized()));
    }

    // Each collider is reported once per move, with the first contact.
    void record(Collider* c, const glm::vec3& point, const glm::vec3& normal) {
        for (int i = 0; i < count; ++i)
            if (hits[i].collider == c) return;
        if (count < kMaxHits) hits[count++] = {c, point, normal};
    }
    void record(const Sweep& s) {
        const Body* b = bodyOf(s.object);
        if (const Part* p = b ? partOf(*b, s.child) : nullptr) record(p->collider, s.point, s.normal);
    }

    std::array<HitRecord, kMaxHits> hits;
    int count = 0;

private:
    PhysicsWorld::Impl& world_;
    const CharacterController& cc_;
    const btConvexShape& capsule_;
    float radius_, halfHeight_, cosSlope_;
};

}  // namespace

CollisionFlags CharacterController::move(const glm::vec3& motion) {
    if (!isLive()) return CollisionFlags::None;
    PhysicsWorld::Impl& w = PhysicsWorld::get().impl();
    if (!part_ || !part_->body || !(shapeDesc() == part_->desc)) w.sync(true);
    if (!part_ || !part_->body || !part_->body->object) return CollisionFlags::None;
    Part& part = *part_;
    Body& body = *part.body;
    GameObject& owner = gameObject();
    Transform& t = owner.transform();
    const bool root = !owner.parent();
    const glm::vec3 pos = root ? t.localPosition : t.position();
    const glm::quat rot = root ? t.localRotation : t.rotation();
    if (pos != body.position) {  // game code moved the object: go there
        w.placeBody(body);
        restingOnTerrain_ = false;
    } else if (rot != body.rotation) {  // turned: the capsule moves only if its centre is off the axis
        if (part.desc.center != glm::vec3(0.0f)) w.placeBody(body);
        body.rotation = rot;
        w.watches[body.index].rotation = rot;
    }

    const float length = glm::length(motion);
    if (!(length >= minMoveDistance) || !(length < 1e6f)) {
        velocity_ = glm::vec3(0.0f);
        return flags_;
    }
    const auto& capsule = static_cast<const btCapsuleShape&>(*part.shape);
    const float r = capsule.getRadius();
    const float halfHeight = capsule.getHalfHeight() + r;
    const glm::vec3 offset = rot * part.desc.center;
    const glm::vec3 start = pos + offset;
    const float startFoot = start.y - halfHeight;
    const float dt = Time::deltaTime();
    Mover mover(w, *this, capsule, r, halfHeight);
    CollisionFlags flags = CollisionFlags::None;
    glm::vec3 at = start;

    // Standing still on the terrain: nothing to sweep, nothing changes.
    float groundY = 0.0f;
    Part* terrain = nullptr;
    const bool resting = restingOnTerrain_ && motion.x == 0.0f && motion.z == 0.0f && motion.y <= 0.0f &&
                         w.terrainUnder(start, groundY, &terrain) && std::abs(startFoot - groundY) <= skinWidth;
    if (resting) {
        flags = CollisionFlags::Below;
        mover.record(terrain->collider, glm::vec3(at.x, groundY, at.z),
                     terrain->terrain->normalAt(at.x - terrain->body->position.x, at.z - terrain->body->position.z));
    } else {
        // What the capsule could touch on the way (never the terrain, never triggers).
        const glm::vec3 end = start + motion;
        const float reach = r + skinWidth + 0.01f;
        const float tall = halfHeight + skinWidth + 0.01f;
        const glm::vec3 lo = glm::min(start, end) - glm::vec3(reach, tall, reach);
        const glm::vec3 hi = glm::max(start, end) + glm::vec3(reach, tall + std::max(0.0f, stepOffset), reach);
        w.gatherCandidates(toBt(lo), toBt(hi));
        std::erase_if(w.candidates, [&](const btCollisionObject* o) {
            const Body* b = bodyOf(o);
            return !b || b == &body || b->owner == &owner || b->parts.empty() || b->kind == BodyKind::Terrain ||
                   b->kind == BodyKind::Trigger || ((w.layerMasks[body.layer] >> b->layer) & 1u) == 0 ||
                   w.bodiesIgnored(body, *b);
        });

        glm::vec3 remaining = motion;
        bool triedStep = false;
        for (int i = 0; i < kMaxSlides && glm::length(remaining) > kTiny; ++i) {
            Sweep s;
            bool met;
            const glm::vec3 before = remaining;
            const glm::vec3 dir = glm::normalize(remaining);
            const float travel = mover.advance(at, remaining, s, met);
            remaining -= dir * travel;
            if (!met) break;
            CollisionFlags kind = mover.classify(at, s);
            mover.record(s);
            const float foot = at.y - halfHeight;
            if (kind == CollisionFlags::Sides && !triedStep && stepOffset > 0.0f &&
                (isGrounded() || hasFlag(flags, CollisionFlags::Below)) && s.point.y - foot <= stepOffset + 1e-3f) {
                triedStep = true;
                glm::vec3 stepped;
                Sweep landing;
                bool landed;
                if (mover.tryStep(at, glm::vec3(remaining.x, 0.0f, remaining.z), stepped, landing, landed)) {
                    at = stepped;
                    if (landed) {
                        mover.record(landing);
                        flags |= CollisionFlags::Below;
                    }
                    break;
                }
            }
            flags |= kind;
            glm::vec3 n = s.normal;
            if (kind == CollisionFlags::Below) {
                // On walkable ground the fall ends; the rest of the walk follows the ground.
                if (remaining.y < 0.0f) remaining.y = 0.0f;
            } else if (n.y > 0.0f && !mover.walkable(n)) {
                // Too steep to walk up: it acts as a wall.
                n.y = 0.0f;
                const float len = glm::length(n);
                n = len > kTiny ? n / len : s.normal;
            }
            remaining -= n * glm::dot(remaining, n);
            if (glm::dot(remaining, motion) <= 0.0f) break;  // never turn back into where it came from
            if (glm::length(remaining - before) < kTiny) break;  // pressed against it, nowhere to slide
        }

        // The ground: the terrain's height under the capsule.
        if (w.terrainUnder(at, groundY, &terrain) && ((w.layerMasks[body.layer] >> terrain->body->layer) & 1u) != 0) {
            float foot = at.y - halfHeight;
            bool standing = false;
            if (foot < groundY) {
                const glm::vec3 n = terrain->terrain->normalAt(at.x - terrain->body->position.x,
                                                               at.z - terrain->body->position.z);
                if (!mover.walkable(n) && groundY > startFoot + 1e-4f) {
                    // A slope too steep to walk up: stay where it was along the ground.
                    at.x = start.x;
                    at.z = start.z;
                    w.terrainUnder(at, groundY, &terrain);
                }
                at.y = std::max(at.y, groundY + halfHeight);
                standing = true;
            } else if (foot - groundY <= skinWidth && motion.y <= 0.0f) {
                standing = true;
            }
            if (standing) {
                flags |= CollisionFlags::Below;
                mover.record(terrain->collider, glm::vec3(at.x, groundY, at.z),
                             terrain->terrain->normalAt(at.x - terrain->body->position.x,
                                                        at.z - terrain->body->position.z));
            }
            restingOnTerrain_ =
                standing && !hasFlag(flags, CollisionFlags::Sides) && !hasFlag(flags, CollisionFlags::Above);
        } else {
            restingOnTerrain_ = false;
        }
        // Ground within the skin under a capsule that walked off nothing: still grounded.
        if (!hasFlag(flags, CollisionFlags::Below) && motion.y <= 0.0f) {
            Sweep s;
            if (mover.sweep(at, at - glm::vec3(0, skinWidth * 1.5f, 0), s) && mover.walkable(s.normal)) {
                flags |= CollisionFlags::Below;
                mover.record(s);
            }
        }

        const glm::vec3 newPos = at - offset;
        if (root) t.localPosition = newPos;
        else t.setPosition(newPos);
        body.position = root ? newPos : t.position();
        w.watches[body.index].position = body.position;
        body.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(at)));
        w.world.updateSingleAabb(body.object.get());
    }

    flags_ = flags;
    velocity_ = dt > 0.0f ? (at - start) / dt : glm::vec3(0.0f);

    // Most movers stand on the ground every frame with nobody on them listening for it.
    if (mover.count > 0 && owner.mayListen(ContactListener::ControllerHit)) {
        ControllerHit hit;
        hit.controller = this;
        hit.moveDirection = motion / length;
        hit.moveLength = glm::length(at - start);
        for (int i = 0; i < mover.count; ++i) {
            const HitRecord& h = mover.hits[i];
            hit.collider = h.collider;
            hit.gameObject = &h.collider->gameObject();
            hit.rigidbody = h.collider->inWorld() && h.collider->part_->body ? h.collider->part_->body->rigidbody : nullptr;
            hit.point = h.point;
            hit.normal = h.normal;
            owner.forEachListener(ContactListener::ControllerHit, [&](Component& c) { c.onControllerHit(hit); });
        }
    }
    return flags_;
}

}  // namespace apex
