#pragma once
// The patrol beside the enemy AI: while the AI has nothing to chase the animal stands,
// turns to a random heading and walks, or runs while it is fleeing. It also carries the
// special attack's marker and the effect shown when the special attack picks the animal.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "world/AnimalClips.h"

namespace apex {
class Animator;
class CharacterController;
}  // namespace apex

namespace apex::world {

class AIsetC;

class PatrollingAiC final : public Component {
public:
    float walkSpeed = 1.5f;
    float runSpeed = 2.5f;
    float speed = 4.0f;  // the current speed
    Handle<AIsetC> ai;   // this object's enemy AI when empty
    int state = 0;       // 0 standing, 1 moving
    // Taken from the enemy AI at start.
    std::string movingAnimation;
    std::string walkAnimation;
    std::string idleAnimation;
    Handle<GameObject> mainModel;
    bool useMecanim = false;
    Handle<Animator> animator;
    float idleDuration = 2.0f;  // seconds of standing before a turn
    float moveDuration = 3.0f;  // seconds of moving before standing
    float Duration = 0.0f;      // idleDuration as it was at start, restored when running stops
    float d2 = 0.0f;            // moveDuration as it was at start
    bool Run = false;           // run instead of walk
    float wait = 0.0f;          // seconds in the current state
    Handle<GameObject> Target;             // the special attack's marker, hidden at start
    Handle<GameObject> SelectedParticles;  // shown when the special attack picks this animal
    Handle<GameObject> Player;
    int i = 0;  // 1 once a run was started for the current running spell

    void describe(FieldList& fields) override;
    void start() override;
    void update() override;
    void onControllerHit(const ControllerHit& hit) override;

    // A new whole-degree heading from 0 to 359, and off it goes at walking or running pace.
    void turn();

private:
    void stand();

    Handle<CharacterController> controller_;
    AnimalClips clips_;
};

}  // namespace apex::world
