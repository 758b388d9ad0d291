#pragma once
// A walking character: an upright capsule moved by game code with collide-and-slide.
// It is not pushed by anything; it stops at walls and slides along them, climbs steps up
// to stepOffset, will not walk up slopes steeper than slopeLimit, and stands on the
// terrain by sampling its height. Each thing touched during a move is reported to the
// object's components through onControllerHit.

#include <glm/glm.hpp>

#include "platform/physics/Collider.h"
#include "platform/physics/CollisionFlags.h"

namespace apex {

class CharacterController final : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;        // end to end, caps included
    glm::vec3 center{0.0f};     // capsule centre relative to the object's origin
    float slopeLimit = 45.0f;   // degrees
    float stepOffset = 0.3f;    // highest ledge it climbs without jumping
    float skinWidth = 0.08f;    // the gap it keeps from what it hits; ground this close counts
    float minMoveDistance = 0.001f;  // shorter moves are skipped

    void describe(FieldList& f) override {
        Collider::describe(f);
        f.add("radius", radius);
        f.add("height", height);
        f.add("center", center);
        f.add("slopeLimit", slopeLimit);
        f.add("stepOffset", stepOffset);
        f.add("skinWidth", skinWidth);
        f.add("minMoveDistance", minMoveDistance);
    }

    // Moves by `motion` (world units, not per second) and reports what it touched.
    CollisionFlags move(const glm::vec3& motion);
    // Walks at `speed` units per second for this frame (or fixed step), ignoring its y,
    // with the world's gravity pulling down. Returns whether it stands on the ground.
    bool simpleMove(const glm::vec3& speed);

    bool isGrounded() const { return hasFlag(flags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return flags_; }
    // What the last move did, per second.
    glm::vec3 velocity() const { return velocity_; }

    detail::ShapeDesc shapeDesc() const override {
        return {detail::ShapeType::Capsule, center, glm::vec3(radius, height, 0.0f), nullptr};
    }

private:
    CollisionFlags flags_ = CollisionFlags::None;
    glm::vec3 velocity_{0.0f};
    float fallSpeed_ = 0.0f;   // simpleMove's own gravity
    bool restingOnTerrain_ = false;
};

}  // namespace apex
