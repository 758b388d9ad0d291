// Which colliders are in the world and as what kind of Bullet object: lone colliders,
// rigid bodies with theirs, joining and leaving as components switch on and off.

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/WorldImpl.h"

namespace apex {

using namespace detail;

namespace {

// Turns colliders and rigidbodies that switch on or off into Bullet objects, in two stages.
// Joining leaves parts and bodies in pending lists; buildPending later builds the shapes, gives a
// collider its own body or hands it to the rigid body on the same object, and then rebuilds the
// queued rigid bodies. Leaving acts at once, because Bullet and the contact lists hold raw
// pointers to things about to be freed. Parts and bodies store their own slot in an unordered
// vector, so removal swaps in the last element, and the bodies and watches vectors must stay in
// step.
template <class T>
void swapRemove(std::vector<std::unique_ptr<T>>& items, T& item) {
    // Copied first, because the item is freed by the move below or by pop_back, and the reference
    // dangles afterwards.
    const std::size_t i = item.index;
    // With slots 0 to 4 and item 1 leaving, slot 4 moves into 1 and is told its new index. The
    // last item skips this, as it would be moved onto itself.
    if (i + 1 != items.size()) {
        items[i] = std::move(items.back());
        items[i]->index = i;
    }
    items.pop_back();
}

// Applies the same swap to a parallel vector. The side entry goes first, while the item can still
// be asked for its index; both vectors must have the same length on entry.
template <class T, class W>
void swapRemove(std::vector<std::unique_ptr<T>>& items, std::vector<W>& side, T& item) {
    const std::size_t i = item.index;
    side[i] = side.back();
    side.pop_back();
    swapRemove(items, item);
}

// Per-step damping from a per-second drag: v / (1 + drag * dt) each step.
float dampingFor(const float drag, const float dt) {
    if (drag <= 0.0f) return 0.0f;
    // Bullet multiplies velocity by pow(1 - damping, dt) each step, so this solves for the damping
    // that makes that factor 1 / (1 + drag * dt). With drag 1 and dt 0.02 it gives about 0.63, and
    // each step keeps 1 / 1.02 of the speed. dt must be above zero.
    return 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
}

}  // namespace

// Only registers the part; it has no body or shape until buildPending runs. A collider that
// already has a part is left alone, so calling twice is harmless.
void PhysicsWorld::Impl::addCollider(Collider& c) {
    if (c.part_) return;
    auto owned = std::make_unique<Part>();
    Part& p = *owned;
    p.collider = &c;
    p.owner = &c.gameObject();
    // Parts and bodies draw from one counter. Serials, unlike indices, stay the same when other
    // items leave, which is why contact pairs are ordered by them.
    p.serial = nextSerial++;
    p.isController = dynamic_cast<CharacterController*>(&c) != nullptr;
    p.isTerrain = dynamic_cast<TerrainCollider*>(&c) != nullptr;
    p.index = parts.size();
    c.part_ = &p;
    parts.push_back(std::move(owned));
    pendingParts.push_back(&p);
}

// forgetPart must run first: it clears the pointers to the part held by pairs, bodies and queues
// before swapRemove frees it.
void PhysicsWorld::Impl::removeCollider(Collider& c) {
    Part* p = c.part_;
    if (!p) return;
    forgetPart(*p);
    c.part_ = nullptr;
    swapRemove(parts, *p);
}

void PhysicsWorld::Impl::forgetPart(Part& p) {
    dropPairsOf(p);
    if (Body* b = p.body) {
        if (b->isRigid()) {
            // The compound still points at this shape: take the body out of Bullet now and
            // rebuild it without the part at the next sync.
            removeFromBullet(*b);
            // The body keeps its other parts and lives on even with none left; rebuildRigid then
            // gives it pointShape.
            std::erase(b->parts, &p);
            // The flag doubles as "already queued", so a body that loses three colliders between
            // syncs is rebuilt once.
            if (!b->rebuild) {
                b->rebuild = true;
                pendingBodies.push_back(b);
            }
        } else {
            // A lone collider's body has no purpose without it, and has to leave Bullet before the
            // part frees the shape it uses.
            destroyBody(*b);
        }
        p.body = nullptr;
    } else {
        // A part without a body is still waiting in the queue, and buildPending would follow the
        // dangling pointer.
        std::erase(pendingParts, &p);
    }
}

void PhysicsWorld::Impl::addRigidbody(Rigidbody& rb) {
    if (rb.body_) return;
    GameObject& owner = rb.gameObject();
    Body& b = newBody(owner, rb.isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic);
    b.rigidbody = &rb;
    rb.body_ = &b;
    // Colliders already standing alone on this object now move with the body.
    for (const auto& comp : owner.components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->part_ && c->part_->body && !c->part_->isController &&
                                                           !c->part_->isTerrain && !c->isTrigger) {
            Part& p = *c->part_;
            dropPairsOf(p);
            // Destroying the lone body frees its Bullet object but not the part, which goes back
            // in the queue to be built again under the rigid body.
            destroyBody(*p.body);
            p.body = nullptr;
            pendingParts.push_back(&p);
        }
    b.rebuild = true;
    pendingBodies.push_back(&b);
}

void PhysicsWorld::Impl::removeRigidbody(Rigidbody& rb) {
    Body* b = rb.body_;
    if (!b) return;
    rb.body_ = nullptr;
    removeFromBullet(*b);
    // Must come before releaseParts, which empties the list walked here.
    for (Part* p : b->parts) dropPairsOf(*p);
    // The colliders outlive the rigidbody: back in the queue, they become lone bodies at the next
    // sync unless another rigidbody on the object takes them.
    releaseParts(*b);
    b->rigidbody = nullptr;
    destroyBody(*b);
}

void PhysicsWorld::Impl::releaseParts(Body& b) {
    for (Part* p : b.parts) {
        p->body = nullptr;
        p->child = -1;
        pendingParts.push_back(p);
    }
    b.parts.clear();
}

// Adds the body to its layer list, bodies and watches together, but not to Bullet. The caller
// still has to supply the object and parts, place it and call addToBullet.
Body& PhysicsWorld::Impl::newBody(GameObject& owner, const BodyKind kind) {
    auto owned = std::make_unique<Body>();
    Body& b = *owned;
    b.kind = kind;
    b.serial = nextSerial++;
    b.owner = &owner;
    joinLayer(b, owner.layer());
    b.index = bodies.size();
    bodies.push_back(std::move(owned));
    // Pushed right after the body so both share one index. The zero position is a placeholder
    // until the body is placed.
    watches.push_back({&owner, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                       kind != BodyKind::Controller && kind != BodyKind::Dynamic && !owner.isStatic()});
    // queryChecked stores indices into watches, so any body added or removed makes it stale.
    queryCheckedDirty = true;
    return b;
}

// Clears what still points at the body before freeing it, so the reference is dead on return.
// Parts are only detached, not freed or queued again; callers that want them rebuilt do that
// themselves.
void PhysicsWorld::Impl::destroyBody(Body& b) {
    removeFromBullet(b);
    dropTouchesOf(b);
    if (b.kind == BodyKind::Terrain) std::erase(terrains, &b);
    std::erase(pendingBodies, &b);
    for (Part* p : b.parts) p->body = nullptr;
    if (b.rigidbody) b.rigidbody->body_ = nullptr;
    leaveLayer(b);
    swapRemove(bodies, watches, b);
    queryCheckedDirty = true;
}

void PhysicsWorld::Impl::joinLayer(Body& b, const int layer) {
    // Keeps the index inside the 32 lists and masks: layer 33 lands in list 1.
    b.layer = layer & 31;
    auto& list = layerBodies[b.layer];
    b.layerSlot = list.size();
    list.push_back(&b);
}

void PhysicsWorld::Impl::leaveLayer(Body& b) {
    auto& list = layerBodies[b.layer];
    // The last body fills the gap and learns its new slot. When b is itself last, these writes
    // change nothing and pop_back removes it.
    Body* last = list.back();
    list[b.layerSlot] = last;
    last->layerSlot = b.layerSlot;
    list.pop_back();
}

// Looks at the object itself and not its parents, so a collider on a child object does not join a
// parent's rigid body.
Body* PhysicsWorld::Impl::rigidFor(const GameObject& owner) const {
    for (const auto& comp : owner.components())
        if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->body_) return rb->body_;
    return nullptr;
}

void PhysicsWorld::Impl::addToBullet(Body& b) {
    if (b.inBullet || !b.object) return;
    btCollisionObject& o = *b.object;
    // Set before the object enters the world, because the pair filter finds the Body through this
    // pointer and refuses pairs without one.
    o.setUserPointer(&b);
    switch (b.kind) {
        case BodyKind::Static:
            // The xor clears one bit from the all-ones mask: everything except other static
            // objects.
            world.addCollisionObject(&o, kGroupStatic, kGroupAll ^ kGroupStatic);
            o.forceActivationState(ISLAND_SLEEPING);
            break;
        case BodyKind::Terrain:
            world.addCollisionObject(&o, kGroupTerrain, kGroupDynamic);
            o.forceActivationState(ISLAND_SLEEPING);
            break;
        case BodyKind::Trigger:
            // Awake, so it keeps seeing controllers and resting bodies.
            world.addCollisionObject(&o, kGroupTrigger, kGroupAll ^ kGroupTerrain);
            o.forceActivationState(DISABLE_DEACTIVATION);
            break;
        case BodyKind::Controller:
            // Asleep to Bullet: the controller updates its own box when it moves.
            world.addCollisionObject(&o, kGroupController, kGroupAll ^ kGroupTerrain);
            o.forceActivationState(ISLAND_SLEEPING);
            break;
        case BodyKind::Dynamic:
            world.addRigidBody(b.rigid(), kGroupDynamic, kGroupAll);
            break;
        case BodyKind::Kinematic:
            world.addRigidBody(b.rigid(), kGroupKinematic, kGroupAll ^ kGroupTerrain);
            // Has to follow addRigidBody: a kinematic body has zero mass, which Bullet also flags
            // as static and puts to sleep on adding.
            o.forceActivationState(DISABLE_DEACTIVATION);
            break;
    }
    b.inBullet = true;
}

void PhysicsWorld::Impl::removeFromBullet(Body& b) {
    if (!b.inBullet) return;
    // Rigid bodies are also listed in the dynamics world, so they must leave by the call that
    // matches how they were added.
    if (b.isRigid()) world.removeRigidBody(b.rigid());
    else world.removeCollisionObject(b.object.get());
    b.inBullet = false;
}

// Parts come before bodies, because placing a part can queue its rigid body for the second loop.
// That way a new rigidbody and all its new colliders are built together in one rebuild.
void PhysicsWorld::Impl::buildPending() {
    if (!pendingParts.empty()) {
        auto queue = std::move(pendingParts);
        pendingParts.clear();
        for (Part* p : queue) {
            GameObject& owner = *p->owner;
            glm::vec3 pos, scale;
            glm::quat rot;
            worldTransformOf(owner, pos, rot, scale);
            // Comes before the choice of body: a lone object takes the finished shape just below,
            // and a rigid body reads it in its rebuild.
            buildShape(*p, scale);
            Body* rigid = (p->trigger || p->isController || p->isTerrain) ? nullptr : rigidFor(owner);
            if (rigid) {
                rigid->parts.push_back(p);
                p->body = rigid;
                if (!rigid->rebuild) {
                    rigid->rebuild = true;
                    pendingBodies.push_back(rigid);
                }
                continue;
            }
            const BodyKind kind = p->isTerrain      ? BodyKind::Terrain
                                  : p->isController ? BodyKind::Controller
                                  : p->trigger      ? BodyKind::Trigger
                                                    : BodyKind::Static;
            Body& b = newBody(owner, kind);
            // The part is attached before addToBullet, since bodiesInteract rejects a body without
            // parts.
            b.parts.push_back(p);
            p->body = &b;
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(p->shape.get());
            int flags = kind == BodyKind::Controller ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                     : btCollisionObject::CF_STATIC_OBJECT;
            if (kind == BodyKind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            object->setCollisionFlags(flags);
            b.object = std::move(object);
            if (kind == BodyKind::Terrain) terrains.push_back(&b);
            placeBody(b);
            addToBullet(b);
        }
    }
    if (!pendingBodies.empty()) {
        auto queue = std::move(pendingBodies);
        pendingBodies.clear();
        for (Body* b : queue) rebuildRigid(*b);
    }
}

// Swaps the shape while the body is out of Bullet, then applies settings, places it and puts it
// back. The btRigidBody itself is reused after the first build.
void PhysicsWorld::Impl::rebuildRigid(Body& b) {
    b.rebuild = false;
    removeFromBullet(b);
    // One collider: the body is that shape itself (Bullet sweeps ahead only for convex
    // shapes, so a lone sphere or box keeps its continuous collision). More: a compound.
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = nullptr;
    if (b.parts.empty()) {
        // Only triggers on the object (an arrow with a hit volume): the body still flies
        // and falls, touching nothing itself, and its triggers ride along.
        shape = &pointShape;
    } else if (b.parts.size() == 1 && b.parts.front()->shape->isConvex()) {
        shape = b.parts.front()->shape.get();
        b.parts.front()->child = -1;
    } else {
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.parts.size()));
        for (std::size_t i = 0; i < b.parts.size(); ++i) {
            compound->addChildShape(b.parts[i]->local, b.parts[i]->shape.get());
            // Matches the order of addChildShape, so partOf can turn Bullet's child index straight
            // into a part.
            b.parts[i]->child = static_cast<int>(i);
        }
        shape = compound.get();
    }
    if (!b.object) {
        // The mass of 1 only gets the body constructed; applyRigidSettings replaces it below.
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape);
        b.object = std::make_unique<btRigidBody>(info);
    } else {
        b.rigid()->setCollisionShape(shape);
    }
    b.compound = std::move(compound);  // the old compound goes only now that Bullet forgot it
    b.mass = -1.0f;                    // inertia follows the new shape
    applyRigidSettings(b);
    placeBody(b);
    addToBullet(b);
}

void PhysicsWorld::Impl::applyRigidSettings(Body& b) {
    const Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.rigid();
    const BodyKind kind = rb.isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
    const bool wasIn = b.inBullet;
    // Bullet fixes the filter group when a body is added, so a change between dynamic and
    // kinematic means leaving and joining again at the end.
    if (kind != b.kind) removeFromBullet(b);
    b.kind = kind;
    watches[b.index].checkOnQuery = kind == BodyKind::Kinematic;
    queryCheckedDirty = true;
    // Bullet treats zero mass as immovable, so a dynamic body gets at least a tiny one.
    const float mass = std::max(rb.mass, 1e-4f);
    if (kind == BodyKind::Kinematic) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0, 0, 0);
        body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
        // A body that was kinematic would otherwise never sleep again. The forced call is needed
        // because setActivationState does not leave this state.
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    }
    body.setAngularFactor(rb.freezeRotation ? 0.0f : 1.0f);
    const float dt = Engine::exists() ? Time::fixedDeltaTime() : 0.02f;
    body.setDamping(dampingFor(rb.drag, dt), dampingFor(rb.angularDrag, dt));
    if (rb.useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(toBt(gravity));
    } else {
        // Without the flag, addRigidBody would write the world's gravity back over the zero.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    body.updateInertiaTensor();
    // Sweep ahead when a step carries the body further than half its smallest size.
    {
        btVector3 lo, hi;
        body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        // The floor keeps very thin shapes from getting a zero threshold, which would turn
        // sweeping off. A sphere of radius 0.5 gives r = 0.5: it sweeps once a step moves it more
        // than 0.25, using an inner sphere of radius 0.4.
        const float r = std::max(0.01f, std::min({half.x(), half.y(), half.z()}));
        body.setCcdMotionThreshold(r * 0.5f);
        body.setCcdSweptSphereRadius(r * 0.8f);
    }
    b.mass = rb.mass;
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.useGravity = rb.useGravity;
    b.freezeRotation = rb.freezeRotation;
    // Only undoes the removal above. During a rebuild the body was already out, and rebuildRigid
    // adds it after placing it.
    if (wasIn && !b.inBullet) addToBullet(b);
}

}  // namespace apex
