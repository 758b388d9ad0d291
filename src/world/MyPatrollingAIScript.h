#pragma once
// A harmless animal that wanders: it stands for a while, then takes a new heading and walks
// straight ahead for a while, and takes another heading whenever it bumps into anything but
// the ground. It pays the predator no heed. A freeze (its own or the game-wide one) holds it
// standing with its clock at zero.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "world/AnimalClips.h"

namespace apex {
class CharacterController;
class Rigidbody;
}  // namespace apex

namespace apex::world {

class MyPatrollingAIScript final : public Component {
public:
    float speed = 4.0f;          // units per second
    int state = 0;               // 0 standing, 1 walking
    std::string movingAnimation;  // clip cross-faded in when it starts walking; empty: none
    std::string idleAnimation;    // clip cross-faded in when it starts standing; empty: none
    Handle<GameObject> mainModel;  // whose clip player plays the clips; empty: this object
    float idleDuration = 2.0f;
    float moveDuration = 3.0f;
    float wait = 0.0f;           // seconds in the current state
    bool freeze = false;

    static constexpr float kFade = 0.2f;

    void describe(FieldList& fields) override;
    void start() override;
    void update() override;
    void onCollisionEnter(const Collision& collision) override;
    void onControllerHit(const ControllerHit& hit) override;

    // A new absolute heading of 45 to 134 degrees of yaw, and off it walks.
    void RandomTurning();

private:
    void stand();
    void bind();
    void bumped(const GameObject& other);
    void walk(float dt);

    // Resolved once at start: what moves the animal and what plays its clips.
    Handle<CharacterController> controller_;
    Handle<Rigidbody> body_;
    AnimalClips clips_;
    bool bound_ = false;
    // What the controller touched in its last walking step: only a new touch turns it.
    std::vector<ObjectId> touching_, touchedNow_;
    // A body moves at the next physics step; two frames before one step add up.
    glm::vec3 bodyTarget_{0.0f};
    glm::vec3 bodyWasAt_{0.0f};
    bool bodyTargetSet_ = false;
};

}  // namespace apex::world
