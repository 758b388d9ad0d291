#pragma once

#include "platform/core/core.h"
#include "platform/physics/physics.h"

namespace chase {

// An animal that hunts the nearest mover it can see, bites when close, and otherwise
// wanders: stand, turn, walk, again.
class Enemy final : public apex::Component {
public:
    glm::vec3 start{0.0f};
    static inline long long bites = 0;  // bite volumes spawned by all enemies

    void awake() override;
    void fixedUpdate() override;

private:
    apex::Routine bite();
    void lookFor();
    void faceToward(const glm::vec3& direction);

    apex::CharacterController* controller_ = nullptr;
    apex::Handle<apex::GameObject> target_;
    bool biting_ = false;
    float fall_ = 0.0f;
    bool walking_ = false;  // wandering: walking (true) or standing (false)
    float wanderTime_ = 0.0f;
};

}  // namespace chase
