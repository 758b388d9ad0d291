#pragma once
// The physics of the running engine: colliders, triggers, rigid bodies, character
// controllers and the queries game code asks (rays, sphere overlaps). An engine system:
// Engine::current().system<PhysicsWorld>() (or PhysicsWorld::get()) creates it on first
// use, and every fixed step it simulates the rigid bodies, then reports trigger and
// collision contacts to the components of the objects involved.
//
// Runs are repeatable: the same scene and the same calls give the same results.

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Ray.h"
#include "platform/physics/Layers.h"
#include "platform/physics/RaycastHit.h"

namespace apex {

class CharacterController;
class Collider;
class Rigidbody;

class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The running engine's world.
    static PhysicsWorld& get();

    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& gravity);

    // Whether colliders on these two layers collide and report contacts with each other.
    // Everything collides with everything until told otherwise.
    void setLayerCollision(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;

    // Two colliders that pass through each other (a projectile and its thrower). The pair
    // is forgotten as soon as either collider is destroyed.
    void ignoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    bool isIgnoring(const Collider& a, const Collider& b) const;
    std::size_t ignoredPairCount() const;

    // The closest collider along the ray within maxDistance. A collider the ray starts
    // inside is not reported.
    bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, LayerMask mask = kAllLayers,
                 QueryTriggers triggers = QueryTriggers::Hit);
    bool raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                 LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Hit);
    // Straight down from `origin`: what stands under a point.
    bool raycastDown(const glm::vec3& origin, RaycastHit& hit, float maxDistance = kInfinity,
                     LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Hit);
    // Every collider along the ray (the nearest hit on each), nearest first.
    std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = kInfinity, LayerMask mask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Hit);

    // Colliders within `radius` of `center` (touching counts). The terrain is never
    // reported. The second form writes into the caller's buffer and allocates nothing;
    // it returns how many it found, which may exceed the buffer (the rest are dropped).
    std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius, LayerMask mask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Hit);
    std::size_t overlapSphere(const glm::vec3& center, float radius, std::span<Collider*> out,
                              LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Hit);

    // Brings every collider up to date with its transform and settings. Steps and each
    // new frame do this themselves, and every query first follows the static colliders,
    // triggers and kinematic bodies that game code moved. Controllers and dynamic bodies
    // are moved by the physics layer; one that game code teleports is followed at its next
    // move, the next frame or step, or at once by calling this.
    void syncTransforms();

    // How many collision objects the world holds now (a rigid body counts once).
    std::size_t objectCount() const;

    void beginFrame() override;
    void fixedStep(float dt) override;
    void sceneUnloaded() override;

    // The engine's private side, shared with the physics components' own code.
    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace apex
