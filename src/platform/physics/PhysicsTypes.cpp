/*
 * Registers the physics components with ComponentTypes, each under a string equal to its class
 * name; the base class Collider is not registered.
 */
#include "platform/core/ComponentTypes.h"
#include "platform/physics/physics.h"

namespace apex {

void registerPhysicsTypes() {
    ComponentTypes::add<BoxCollider>("BoxCollider");
    ComponentTypes::add<SphereCollider>("SphereCollider");
    ComponentTypes::add<CapsuleCollider>("CapsuleCollider");
    ComponentTypes::add<MeshCollider>("MeshCollider");
    ComponentTypes::add<CharacterController>("CharacterController");
    ComponentTypes::add<Rigidbody>("Rigidbody");
}

}  // namespace apex
