#pragma once
// A body the physics step moves: gravity, forces, bounces. It moves with the colliders on
// its own object (triggers among them keep reporting as triggers), and after every step
// the object's transform follows it. Kinematic bodies are moved by game code instead
// (movePosition or the transform) and push dynamic bodies out of their way.
//
// Small fast bodies sweep ahead each step, so a stone thrown at 20 m/s does not pass
// through the ground.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace apex {

enum class ForceMode : std::uint8_t {
    Force,           // mass * distance / s^2, over the next step
    Acceleration,    // distance / s^2, over the next step, whatever the mass
    Impulse,         // mass * distance / s, at once
    VelocityChange,  // distance / s, at once, whatever the mass
};

namespace detail {
struct Body;
}

class Rigidbody final : public Component {
public:
    float mass = 1.0f;
    float drag = 0.0f;            // per second: each step the speed becomes v / (1 + drag * dt)
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;  // forces and contacts never turn it

    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);

    void describe(FieldList& f) override {
        f.add("mass", mass);
        f.add("drag", drag);
        f.add("angularDrag", angularDrag);
        f.add("useGravity", useGravity);
        f.add("isKinematic", isKinematic);
        f.add("freezeRotation", freezeRotation);
    }

    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;  // radians per second, world axes
    void setAngularVelocity(const glm::vec3& w);

    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // Kinematic bodies: where to be at the end of the next step.
    void movePosition(const glm::vec3& position);
    void moveRotation(const glm::quat& rotation);

    glm::vec3 position() const;
    bool isSleeping() const;
    void wakeUp();

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    detail::Body* body_ = nullptr;
    bool hasTargetPosition_ = false;
    bool hasTargetRotation_ = false;
    glm::vec3 targetPosition_{0.0f};
    glm::quat targetRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace apex
