// Which pairs of colliders meet, and the trigger and collision callbacks after each step.

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WorldImpl.h"

namespace apex {

using namespace detail;

// Decides which bodies may meet and turns Bullet's manifolds into callbacks. The pair filter asks
// bodiesInteract, which combines kinds, layer masks and the ignore lists, so refused pairs do not
// reach the contact stage. After a step, reportContacts compares the pairs found now with those of
// the step before, queues events for the differences, and calls listeners only when its lists are
// complete. Those pair lists must stay sorted between steps, and trigger pairs hold raw part
// pointers, so a part has to be dropped from them before it is freed.
std::uint64_t detail::objectKey(const Collider& c) {
    // Index 5 with generation 2 gives 5 * 2^32 + 2. The ignore lists hold these keys instead of
    // pointers, so they do not depend on the collider being in the world.
    return (static_cast<std::uint64_t>(c.id().index) << 32) | c.id().generation;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const Body* a = bodyOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const Body* b = bodyOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    // An object whose user pointer is not set yet meets nothing.
    return a && b && world_.bodiesInteract(*a, *b);
}

// Only pairs that can produce something are kept: a trigger with something that moves,
// or a dynamic body with anything. Controllers find their obstacles by sweeping, so
// static and controller pairs never enter the pair cache, and the terrain meets only
// dynamic bodies.
bool PhysicsWorld::Impl::bodiesInteract(const Body& a, const Body& b) const {
    // Bodies of one object never meet, so a trigger does not report the rigid body it rides on.
    if (a.owner == b.owner || a.parts.empty() || b.parts.empty()) return false;
    const bool trigger = a.kind == BodyKind::Trigger || b.kind == BodyKind::Trigger;
    const bool dynamic = a.kind == BodyKind::Dynamic || b.kind == BodyKind::Dynamic;
    if (trigger) {
        if (a.kind == BodyKind::Terrain || b.kind == BodyKind::Terrain) return false;
        // Two resting triggers, or a trigger and a resting static collider, are refused. Either
        // side will do as the mover, including a trigger that has itself moved.
        if (!a.isMover() && !b.isMover()) return false;
    } else if (!dynamic) {
        return false;
    }
    // Tests one bit in a's row: layers 3 and 5 read bit 5 of layerMasks[3]. Only that row is read,
    // so the masks must be symmetric for the answer not to depend on argument order.
    if (((layerMasks[a.layer] >> b.layer) & 1u) == 0) return false;
    return !bodiesIgnored(a, b);
}

// Looking up one side is enough, because setIgnore records each pair under both keys.
bool PhysicsWorld::Impl::collidersIgnored(const Collider& a, const Collider& b) const {
    if (ignores.empty()) return false;
    const auto it = ignores.find(objectKey(a));
    if (it == ignores.end()) return false;
    return std::find(it->second.begin(), it->second.end(), objectKey(b)) != it->second.end();
}

// The filter works on whole bodies, so one ignored pair of colliders keeps two compounds apart
// entirely.
bool PhysicsWorld::Impl::bodiesIgnored(const Body& a, const Body& b) const {
    if (ignores.empty()) return false;
    for (const Part* pa : a.parts)
        for (const Part* pb : b.parts)
            if (collidersIgnored(*pa->collider, *pb->collider)) return true;
    return false;
}

void PhysicsWorld::Impl::setIgnore(const Collider& a, const Collider& b, const bool ignore) {
    const std::uint64_t ka = objectKey(a), kb = objectKey(b);
    // Returning when nothing changes keeps duplicates out of the lists, so ignoredPairs counts
    // each pair once.
    if (ka == kb || collidersIgnored(a, b) == ignore) return;
    if (ignore) {
        ignores[ka].push_back(kb);
        ignores[kb].push_back(ka);
        ++ignoredPairs;
        const Body* ba = a.part_ ? a.part_->body : nullptr;
        const Body* bb = b.part_ ? b.part_->body : nullptr;
        // The filter is asked only when a pair is about to be added, so one already in the cache
        // has to be taken out by hand, along with its contacts. A trigger pair removed this way is
        // reported as an exit after the next step.
        if (ba && bb && ba->inBullet && bb->inBullet)
            broadphase.getOverlappingPairCache()->removeOverlappingPair(ba->object->getBroadphaseHandle(),
                                                                         bb->object->getBroadphaseHandle(), &dispatcher);
        return;
    }
    for (const auto& [self, other] : {std::pair{ka, kb}, std::pair{kb, ka}}) {
        auto it = ignores.find(self);
        std::erase(it->second, other);
        // Empty lists are erased so that ignores.empty() stays a valid shortcut for the filter.
        if (it->second.empty()) ignores.erase(it);
    }
    --ignoredPairs;
    // The broadphase only looks for new pairs when something moves: show it this one again.
    if (Body* ba = a.part_ ? a.part_->body : nullptr; ba && ba->inBullet) {
        removeFromBullet(*ba);
        addToBullet(*ba);
    }
}

// Removes the collider's own list and its key from each partner's list. It does not make the
// broadphase look again, unlike setIgnore.
void PhysicsWorld::Impl::forgetIgnores(const Collider& c) {
    const auto it = ignores.find(objectKey(c));
    if (it == ignores.end()) return;
    // The key and the partners are taken out first, because erasing the entry destroys both.
    const std::uint64_t self = it->first;
    const std::vector<std::uint64_t> partners = std::move(it->second);
    ignores.erase(it);
    for (const std::uint64_t other : partners) {
        auto o = ignores.find(other);
        if (o == ignores.end()) continue;
        std::erase(o->second, self);
        if (o->second.empty()) ignores.erase(o);
    }
    // Each pair appears once in this collider's list, so its length is the number of pairs that
    // end.
    ignoredPairs -= partners.size();
}

// The pair disappears silently: with no old entry to compare, reportContacts sends no exit for it.
// If the part is still touching after being rebuilt, it is reported as a new enter.
void PhysicsWorld::Impl::dropPairsOf(const Part& p) {
    std::erase_if(triggerPairs, [&](const TriggerPair& t) { return t.a == &p || t.b == &p; });
}

void PhysicsWorld::Impl::dropTouchesOf(const Body& b) {
    // erase_if keeps the remaining order, which the binary search in reportContacts relies on.
    std::erase_if(touchPairs, [&](const TouchPair& t) { return t.serialA == b.serial || t.serialB == b.serial; });
}

namespace {

enum class EventKind : std::uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

// Holds handles, not pointers, because an earlier callback may destroy either collider before this
// event is delivered. forA and forB are filled only for collisions.
struct Event {
    EventKind kind;
    Handle<Collider> a, b;
    Collision forA, forB;
};

// Only the components whose type has the handler hear the contact.
template <class F>
void deliver(GameObject& o, const unsigned listener, F&& call) {
    o.forEachListener(listener, call);
}

// Whether anyone on either collider's object could hear this kind of contact: a pair
// nobody listens to makes no event at all.
bool heard(const Part& a, const Part& b, const unsigned listener) {
    return a.owner->mayListen(listener) || b.owner->mayListen(listener);
}

glm::vec3 velocityOf(const Body& b) {
    if (b.isRigid()) return toGlm(b.rigid()->getLinearVelocity());
    // The cast relies on a controller body having exactly the part it was built from, and that
    // part's collider being the controller.
    if (b.kind == BodyKind::Controller) return static_cast<CharacterController*>(b.parts.front()->collider)->velocity();
    return glm::vec3(0.0f);
}

std::vector<Event>& eventScratch() {
    static std::vector<Event> events;
    return events;
}

}  // namespace

// Runs in three stages: gather touching pairs from the manifolds, compare them with the last step,
// then deliver. Nothing is called back while the manifolds or pair lists are being walked, since a
// callback may change both.
void PhysicsWorld::Impl::reportContacts() {
    triggerScratch.clear();
    touchScratch.clear();
    touchSeen.clear();
    // Borrowed for the run and returned at the end, so its capacity is reused from step to step.
    std::vector<Event> events = std::move(eventScratch());
    events.clear();

    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        // Each manifold and the bodies it joins are somewhere else on the heap.
        if (i + 8 < manifolds) __builtin_prefetch(dispatcher.getManifoldByIndexInternal(i + 8));
        if (i + 4 < manifolds) {
            const btPersistentManifold* ahead = dispatcher.getManifoldByIndexInternal(i + 4);
            __builtin_prefetch(ahead->getBody0());
            __builtin_prefetch(ahead->getBody1());
        }
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int contacts = m->getNumContacts();
        // Bullet keeps a manifold while two boxes overlap, even if the shapes inside do not touch.
        if (contacts == 0) continue;
        Body* a = bodyOf(m->getBody0());
        Body* b = bodyOf(m->getBody1());
        if (!a || !b) continue;
        if (a->kind == BodyKind::Trigger || b->kind == BodyKind::Trigger) {
            for (int j = 0; j < contacts; ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                // Bullet also keeps points that are close but still apart; a trigger counts only
                // real overlap.
                if (pt.getDistance() >= 0.0f) continue;
                // With a part id of -1 the index can name a compound's child. Otherwise it is a
                // triangle of a mesh, so -1 is passed and partOf answers with the first part.
                Part* pa = partOf(*a, pt.m_partId0 == -1 ? pt.m_index0 : -1);
                Part* pb = partOf(*b, pt.m_partId1 == -1 ? pt.m_index1 : -1);
                if (!pa || !pb) continue;
                // Lower serial first, so the same two parts give the same entry whichever way
                // Bullet orders them.
                if (pa->serial > pb->serial) std::swap(pa, pb);
                triggerScratch.push_back({pa->serial, pb->serial, pa, pb});
            }
            // Nothing pushes a trigger, so its contacts need no memory between steps; an
            // old point would otherwise linger while a capsule walks straight through.
            m->clearManifold();
            continue;
        }
        const TouchPair key{std::min(a->serial, b->serial), std::max(a->serial, b->serial)};
        // Both serials are packed into one number, the lower in the high half. Only the first
        // manifold of a body pair gets past here, so its contacts alone describe the collision.
        if (!touchSeen.insert(std::uint64_t{key.serialA} << 32 | key.serialB).second) continue;
        touchScratch.push_back(key);
        // Touching since the last step: the pair stays recorded but makes no new event. touchPairs
        // still holds the last step's sorted list here.
        if (std::binary_search(touchPairs.begin(), touchPairs.end(), key)) continue;
        // A new touch: report it with its deepest point.
        int deepest = 0;
        for (int j = 1; j < contacts; ++j)
            if (m->getContactPoint(j).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = j;
        const btManifoldPoint& pt = m->getContactPoint(deepest);
        Part* pa = partOf(*a, pt.m_partId0 == -1 ? pt.m_index0 : -1);
        Part* pb = partOf(*b, pt.m_partId1 == -1 ? pt.m_index1 : -1);
        if (!pa || !pb) continue;
        const glm::vec3 point = toGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        const glm::vec3 normalOnB = toGlm(pt.m_normalWorldOnB);  // from b toward a
        // The solver has already changed the current velocities, so rigid bodies use the one saved
        // before the step; otherwise a hard hit would look like a soft one.
        const glm::vec3 va = a->isRigid() ? a->velocityBefore : velocityOf(*a);
        const glm::vec3 vb = b->isRigid() ? b->velocityBefore : velocityOf(*b);
        Event e{EventKind::CollisionEnter, pa->collider, pb->collider, {}, {}};
        // Each side sees the other: the normal points toward the receiver, and the velocity is its
        // own minus the other's. With a at 3 and b at -1 along x, a is told 4 and b is told -4.
        e.forA = {pb->collider, &pb->collider->gameObject(), b->rigidbody, point, normalOnB, va - vb, contacts};
        e.forB = {pa->collider, &pa->collider->gameObject(), a->rigidbody, point, -normalOnB, vb - va, contacts};
        events.push_back(e);
    }
    // Sorted for the binary search of the next step, then swapped so both vectors keep their
    // memory.
    std::sort(touchScratch.begin(), touchScratch.end());
    touchPairs.swap(touchScratch);

    std::sort(triggerScratch.begin(), triggerScratch.end());
    // One pair can have several contact points, and duplicates would be reported as several
    // enters.
    triggerScratch.erase(std::unique(triggerScratch.begin(), triggerScratch.end()), triggerScratch.end());
    // Walk the old and the new sorted pair lists together.
    std::size_t i = 0, j = 0;
    // Old pairs (1,2), (3,4) against new (3,4), (5,6) give an exit, a stay and an enter. The
    // smaller front pair exists in one list only, so it ended or began; equal fronts mean it
    // stayed, and both lists advance.
    while (i < triggerPairs.size() || j < triggerScratch.size()) {
        if (j == triggerScratch.size() || (i < triggerPairs.size() && triggerPairs[i] < triggerScratch[j])) {
            const TriggerPair& t = triggerPairs[i];
            if (heard(*t.a, *t.b, ContactListener::TriggerExit))
                events.push_back({EventKind::TriggerExit, t.a->collider, t.b->collider, {}, {}});
            ++i;
        } else if (i == triggerPairs.size() || triggerScratch[j] < triggerPairs[i]) {
            const TriggerPair& t = triggerScratch[j];
            if (heard(*t.a, *t.b, ContactListener::TriggerEnter))
                events.push_back({EventKind::TriggerEnter, t.a->collider, t.b->collider, {}, {}});
            ++j;
        } else {
            // Most pairs stay for many steps and nobody hears it: only those who listen pay.
            const TriggerPair& t = triggerScratch[j];
            if (heard(*t.a, *t.b, ContactListener::TriggerStay))
                events.push_back({EventKind::TriggerStay, t.a->collider, t.b->collider, {}, {}});
            ++i;
            ++j;
        }
    }
    // Done before any callback, so a collider removed by one is dropped from the list the next
    // step will compare against.
    triggerPairs.swap(triggerScratch);

    // Callbacks may switch colliders off: each event checks both are still in the world.
    for (Event& e : events) {
        const auto live = [&] {
            const Collider* a = e.a.get();
            const Collider* b = e.b.get();
            return a && b && a->inWorld() && b->inWorld();
        };
        // Skips the whole event if either collider left the world, so a removal during callbacks
        // also silences exits still queued for it.
        if (!live()) continue;
        Collider& a = *e.a;
        Collider& b = *e.b;
        switch (e.kind) {
            case EventKind::TriggerEnter:
                deliver(a.gameObject(), ContactListener::TriggerEnter, [&](Component& c) { c.onTriggerEnter(b); });
                // Checked again because the first side's callback may have removed either
                // collider, and the references would then be stale.
                if (live()) deliver(b.gameObject(), ContactListener::TriggerEnter, [&](Component& c) { c.onTriggerEnter(a); });
                break;
            case EventKind::TriggerStay:
                deliver(a.gameObject(), ContactListener::TriggerStay, [&](Component& c) { c.onTriggerStay(b); });
                if (live()) deliver(b.gameObject(), ContactListener::TriggerStay, [&](Component& c) { c.onTriggerStay(a); });
                break;
            case EventKind::TriggerExit:
                deliver(a.gameObject(), ContactListener::TriggerExit, [&](Component& c) { c.onTriggerExit(b); });
                if (live()) deliver(b.gameObject(), ContactListener::TriggerExit, [&](Component& c) { c.onTriggerExit(a); });
                break;
            case EventKind::CollisionEnter:
                deliver(a.gameObject(), ContactListener::CollisionEnter, [&](Component& c) { c.onCollisionEnter(e.forA); });
                if (live())
                    deliver(b.gameObject(), ContactListener::CollisionEnter, [&](Component& c) { c.onCollisionEnter(e.forB); });
                break;
        }
    }
    // Cleared before going back, so no handles stay behind while the memory does.
    events.clear();
    eventScratch() = std::move(events);
}

}  // namespace apex
