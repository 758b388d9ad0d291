#pragma once
// The camera that trails the player: it orbits a point `targetHeight` above `target`, at
// `distance` behind and `height` above it, swings behind the animal when the player does
// not turn it, never dips into the ground or through a wall between it and the animal,
// and shakes when the animal is hit. `aim` is the way it looks, level with the ground:
// the attack point of a player who aims with the camera takes it. With `lockOn` the animal (`targetBody`)
// turns to face where the camera looks.

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace apex {

class GameObject;

class FollowCamera final : public Component {
public:
    Handle<GameObject> target;      // what the camera looks at
    Handle<GameObject> targetBody;  // the character itself (turned by lockOn)
    float targetHeight = 1.6f;
    float distance = 6.0f;
    float height = 1.5f;
    float minPitch = -20.0f, maxPitch = 60.0f;  // degrees, positive looks down
    float orbitSpeed = 120.0f;   // degrees per second with the look stick pushed all the way
    float pointerDegrees = 2.5f; // degrees per unit of locked pointer motion ("Mouse X" / "Mouse Y")
    float trailSpeed = 2.5f;     // how fast it swings behind a walking animal (per second)
    float clearance = 0.4f;      // kept from the ground and from walls
    bool lockOn = false;
    glm::quat aim{1.0f, 0.0f, 0.0f, 0.0f};

    float shakeIntensity = 0.3f;  // units of offset at the start of a shake
    float shakeDuration = 0.4f;   // seconds until it has died away

    void describe(FieldList& fields) override;
    void start() override;
    void lateUpdate() override;

    // Starts a shake; with no arguments, of the configured strength and length. A new
    // shake replaces a weaker one that is still running.
    void shake();
    void shake(float intensity, float duration);
    // How far a shake that started `elapsed` seconds ago moves the camera: it falls off
    // in a straight line from the intensity to nothing at `duration`.
    static float shakeAmplitude(float intensity, float duration, float elapsed);
    float currentShake() const { return shakeAmplitude(shakeStart_, shakeLength_, shakeElapsed_); }

    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    void setOrbit(float yawDegrees, float pitchDegrees);

private:
    glm::vec3 pivot() const;
    float nextNoise();

    float yaw_ = 0.0f;     // degrees about +Y; 0 looks along -Z
    float pitch_ = 15.0f;
    bool orbitSet_ = false;  // told where to look before it started: keep it
    glm::vec3 lastTarget_{0.0f};
    bool moved_ = false;
    float shakeStart_ = 0.0f, shakeLength_ = 0.0f, shakeElapsed_ = 0.0f;
    std::uint32_t noise_ = 0x9e3779b9u;  // its own sequence: a shake never shifts a gameplay roll
};

}  // namespace apex
