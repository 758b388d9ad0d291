#pragma once
// Private to the physics layer: the Bullet side of the world. Game code never includes this.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeDesc.h"

namespace apex {

class Collider;
class Rigidbody;
struct TerrainData;

namespace detail {

inline btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

enum class BodyKind : std::uint8_t { Static, Trigger, Terrain, Controller, Dynamic, Kinematic };

// Bullet filter groups, kept consistent with the pair filter so Bullet's own sweeps
// (continuous collision) agree with it. The terrain has its own group: character capsules
// never meet it in the broadphase, they sample its height instead.
enum FilterGroup : int {
    kGroupDynamic = 1,
    kGroupStatic = 2,
    kGroupKinematic = 4,
    kGroupController = 16,
    kGroupTrigger = 32,
    kGroupTerrain = 64,
    kGroupAll = -1,
};

struct Body;

// One collider in the world.
struct Part {
    Collider* collider = nullptr;
    GameObject* owner = nullptr;
    Body* body = nullptr;  // null until the next sync builds it
    int child = -1;        // index in a rigid body's compound
    std::uint32_t serial = 0;
    bool isController = false;
    bool isTerrain = false;
    std::size_t index = 0;  // in Impl::parts
    // As built.
    ShapeDesc desc;
    bool trigger = false;
    glm::vec3 scale{1.0f};
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btStridingMeshInterface> triangles;
    std::shared_ptr<const void> keep;  // mesh or terrain samples the shape reads
    const TerrainData* terrain = nullptr;
    float terrainMin = 0.0f, terrainMax = 0.0f;  // lowest and highest sample
    btTransform local = btTransform::getIdentity();  // shape frame in the object's frame (scaled centre)
};

// One Bullet collision object: a lone collider, or a rigid body with its colliders.
struct Body {
    BodyKind kind = BodyKind::Static;
    std::uint32_t serial = 0;
    GameObject* owner = nullptr;
    Rigidbody* rigidbody = nullptr;
    std::vector<Part*> parts;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for rigid bodies
    // A rigid body with several colliders; with one, the body is that collider's shape,
    // placed at its centre.
    std::unique_ptr<btCompoundShape> compound;
    std::size_t index = 0;  // in Impl::bodies
    int layer = 0;
    std::size_t layerSlot = 0;  // in Impl::layerBodies[layer]
    bool inBullet = false;
    bool moved = false;     // a static collider whose transform moved since it was built
    // A collider of a static object, checked in full once: afterwards only its own local
    // transform is compared (bitwise) with the one it was checked at.
    bool settled = false;
    glm::vec3 settledPosition{0.0f}, settledScale{1.0f};
    glm::quat settledRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // A lone sphere or an upright capsule: what controller sweeps solve exactly.
    bool uprightRound = false;
    bool rebuild = false;   // a rigid body whose colliders changed
    // The object's world transform as last exchanged with Bullet.
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    glm::vec3 velocityBefore{0.0f};  // a rigid body's velocity as the step began
    // Rigid settings as last applied.
    float mass = -1.0f, drag = -1.0f, angularDrag = -1.0f;
    bool useGravity = true, freezeRotation = false;

    btRigidBody* rigid() const { return static_cast<btRigidBody*>(object.get()); }
    bool isRigid() const { return kind == BodyKind::Dynamic || kind == BodyKind::Kinematic; }
    // Things that move by themselves, which static triggers notice.
    bool isMover() const { return moved || kind == BodyKind::Controller || isRigid(); }
};

// The object's world transform: the local fields for scene roots (most colliders), the
// full walk up the parents otherwise.
inline void worldTransformOf(const GameObject& o, glm::vec3& pos, glm::quat& rot, glm::vec3& scale) {
    const Transform& t = o.transform();
    if (!o.parent()) {
        pos = t.localPosition;
        rot = t.localRotation;
        scale = t.localScale;
        return;
    }
    pos = t.position();
    rot = t.rotation();
    scale = t.worldScale();
}

inline Body* bodyOf(const btCollisionObject* o) { return static_cast<Body*>(o->getUserPointer()); }

// The part a contact or a query hit on a body, given Bullet's child index for compounds.
inline Part* partOf(const Body& b, const int childIndex) {
    if (b.parts.empty()) return nullptr;
    if (b.compound && childIndex >= 0 && childIndex < static_cast<int>(b.parts.size())) return b.parts[childIndex];
    return b.parts.front();
}

struct TriggerPair {
    std::uint32_t serialA, serialB;  // serialA < serialB
    Part* a;
    Part* b;
    friend bool operator<(const TriggerPair& x, const TriggerPair& y) {
        return x.serialA != y.serialA ? x.serialA < y.serialA : x.serialB < y.serialB;
    }
    friend bool operator==(const TriggerPair& x, const TriggerPair& y) {
        return x.serialA == y.serialA && x.serialB == y.serialB;
    }
};

struct TouchPair {
    std::uint32_t serialA, serialB;
    friend bool operator<(const TouchPair& x, const TouchPair& y) {
        return x.serialA != y.serialA ? x.serialA < y.serialA : x.serialB < y.serialB;
    }
    friend bool operator==(const TouchPair&, const TouchPair&) = default;
};

class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld::Impl& world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

private:
    const PhysicsWorld::Impl& world_;
};

std::uint64_t objectKey(const Collider& c);

}  // namespace detail

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    detail::PairFilter filter{*this};
    btSphereShape pointShape{0.01f};  // the shape of a rigid body with no solid collider

    std::vector<std::unique_ptr<detail::Part>> parts;
    std::vector<std::unique_ptr<detail::Body>> bodies;
    // Side by side with `bodies`: where each owner stood when last synced, packed so the
    // check before every query reads little more than the transforms themselves.
    // Controllers and dynamic bodies are moved by the physics layer itself; game code that
    // teleports one is seen by its next move, at the next frame and before every step,
    // so queries skip them and pay only for colliders that game code moves.
    struct Watch {
        const GameObject* owner;
        glm::vec3 position;
        glm::quat rotation;
        bool checkOnQuery;
    };
    std::vector<Watch> watches;
    std::vector<std::uint32_t> queryChecked;  // indices of the watches with checkOnQuery
    bool queryCheckedDirty = false;
    // Bodies by layer: a query for a layer of a few (the player and the allies among
    // hundreds of animals) looks at those few instead of walking the broadphase.
    std::vector<detail::Body*> layerBodies[32];
    void joinLayer(detail::Body& b, int layer);
    void leaveLayer(detail::Body& b);
    std::vector<detail::Part*> pendingParts;
    std::vector<detail::Body*> pendingBodies;  // rigid bodies not yet in Bullet or to rebuild
    std::vector<detail::Body*> terrains;
    std::uint32_t nextSerial = 1;
    bool refilterAll = false;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    std::uint32_t layerMasks[32];

    std::unordered_map<std::uint64_t, std::vector<std::uint64_t>> ignores;
    std::size_t ignoredPairs = 0;

    std::vector<detail::TriggerPair> triggerPairs, triggerScratch;
    std::vector<detail::TouchPair> touchPairs, touchScratch;
    // The pairs met so far in this step's manifolds (two bodies can share several).
    std::unordered_set<std::uint64_t> touchSeen;

    // Scratch for queries and moves, kept so they allocate nothing once warm.
    btAlignedObjectArray<const btDbvtNode*> nodeStack;
    std::vector<btCollisionObject*> candidates;
    btAlignedObjectArray<const btDbvtNode*> candidateStack;  // the tree walk's own stack, kept between queries

    // Registration (WorldBodies.cpp).
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addRigidbody(Rigidbody& rb);
    void removeRigidbody(Rigidbody& rb);
    // Everything before a step (settings too); only moved transforms before a query.
    void sync(bool full);
    void syncBody(detail::Body& b);
    void buildPending();
    detail::Body& newBody(GameObject& owner, detail::BodyKind kind);
    void destroyBody(detail::Body& b);
    void addToBullet(detail::Body& b);
    void removeFromBullet(detail::Body& b);
    void rebuildRigid(detail::Body& b);
    void applyRigidSettings(detail::Body& b);
    void placeBody(detail::Body& b);
    void releaseParts(detail::Body& b);
    void forgetPart(detail::Part& p);
    detail::Body* rigidFor(const GameObject& owner) const;
    void writeBackRigidBodies();

    // Shapes (WorldShapes.cpp).
    void buildShape(detail::Part& p, const glm::vec3& scale);

    // Filters and contacts (WorldContacts.cpp).
    bool bodiesInteract(const detail::Body& a, const detail::Body& b) const;
    bool collidersIgnored(const Collider& a, const Collider& b) const;
    bool bodiesIgnored(const detail::Body& a, const detail::Body& b) const;
    void setIgnore(const Collider& a, const Collider& b, bool ignore);
    void forgetIgnores(const Collider& c);
    void reportContacts();
    void dropPairsOf(const detail::Part& p);
    void dropTouchesOf(const detail::Body& b);

    // Broadphase candidates whose boxes overlap [min, max], into `candidates`.
    void gatherCandidates(const btVector3& min, const btVector3& max);
    // The terrain under a world point, if any: height and normal.
    bool terrainUnder(const glm::vec3& p, float& height, detail::Part** part) const;
};

}  // namespace apex
