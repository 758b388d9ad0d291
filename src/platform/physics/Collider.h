#pragma once
// The common part of every collider. A collider joins the physics world while it is
// enabled on an active object and leaves it the moment it is switched off (disabled,
// deactivated or destroyed) - without any exit callback, which game code relies on.
//
// Moving the object's transform moves the collider: the world picks the change up
// before its next query or step. Settings (size, radius, isTrigger, the object's layer)
// are plain fields, read when the collider joins the world and again before every fixed
// step (or at once by PhysicsWorld::syncTransforms).

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/ShapeDesc.h"

namespace apex {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct Part;
}

class Collider : public Component {
public:
    // A trigger reports overlaps (onTriggerEnter / Stay / Exit) and blocks nothing.
    bool isTrigger = false;

    Collider() = default;
    Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger) {}

    void describe(FieldList& f) override { f.add("isTrigger", isTrigger); }

    int layer() const;
    // The enabled rigid body on the same object this collider moves with, if any.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider as the physics world sees it now.
    Bounds bounds() const;
    bool inWorld() const { return part_ != nullptr; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    virtual detail::ShapeDesc shapeDesc() const = 0;

private:
    friend class PhysicsWorld;
    friend class CharacterController;
    detail::Part* part_ = nullptr;  // the world's record while the collider is in the world
};

}  // namespace apex
