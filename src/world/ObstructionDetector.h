#pragma once
// The predator's obstacle stop. While the player pushes the stick forward, short rays go
// out ahead from a set of probe points (the children of this object, each aimed along its
// own forward); when one of them meets an object with an obstacle tag, the character motor
// loses control, so the predator stops in front of the tree or wall instead of walking
// into it. Pushing again (forward into open ground, or backward) gives control back;
// letting go of the stick leaves it as it was. An attack in progress suspends the check.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Name.h"
#include "platform/physics/RaycastHit.h"

namespace apex {
class CharacterMotor;
}
namespace apex::combat {
class AttackTriggerC;
}

namespace apex::world {

class ObstructionDetector final : public Component {
public:
    float obstructionDistance = 1.0f;           // length of each probe ray
    std::vector<std::string> obstacleTags;       // tags that stop the predator
    std::vector<Handle<GameObject>> detectionPoints;  // the probe origins
    Handle<CharacterMotor> Controller;           // the motor in the parents when empty
    Handle<combat::AttackTriggerC> Attacker;     // the attack controller in the parents when empty
    RaycastHit rayHit;                           // the last probe hit (valid for that frame only)

    static constexpr const char* kObjectName = "ObstructionPointsParent";

    void describe(FieldList& fields) override;
    void onEnable() override;
    void update() override;

    // True when the player pushes forward and a probe meets an obstacle.
    bool isBiengObstructed(float vertical);

private:
    bool isObstacle(const GameObject& object);

    std::vector<Handle<GameObject>> addedPoints_;  // the children the last enable listed
    std::vector<std::string> internedFrom_;
    std::vector<Tag> tags_;
};

}  // namespace apex::world
