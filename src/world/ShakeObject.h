#pragma once
// Makes a prop tremble where it stands (a crate struck, a sign rattled): its rotation
// jitters about the one it had when the shake began, less and less every frame, until the
// tremble has died away or `ShakeDuration` has passed. The last jittered pose stays; the
// prop never moves from its place.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Random.h"

namespace apex::world {

class ShakeObject final : public Component {
public:
    static constexpr float kJitter = 0.1f;  // of the intensity, on each quaternion component

    float ShakeDuration = 5.0f;
    float shake_decay = 0.002f;  // intensity lost per frame
    float shake_intensity = 0.3f;
    bool StartShake = false;
    float temp_shake_intensity = 0.0f;
    float currentTime = 0.0f;
    glm::vec3 originPosition{0.0f};
    glm::quat originRotation{1.0f, 0.0f, 0.0f, 0.0f};

    void describe(FieldList& fields) override;
    void awake() override;
    void update() override;

    void Shake();
    bool shaking() const { return StartShake && temp_shake_intensity > 0.0f && currentTime < ShakeDuration; }

private:
    // A tremble of its own, so shaking props never shifts a gameplay roll.
    RandomStream jitter_;
};

}  // namespace apex::world
