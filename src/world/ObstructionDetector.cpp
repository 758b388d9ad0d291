#include "world/ObstructionDetector.h"

#include <algorithm>

#include "combat/AttackTriggerC.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/input/Input.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/physics/PhysicsWorld.h"

namespace apex::world {

void ObstructionDetector::describe(FieldList& fields) {
    fields.add("obstructionDistance", obstructionDistance);
    fields.add("obstacleTags", obstacleTags);
    fields.add("detectionPoints", detectionPoints);
    fields.add("Controller", Controller);
    fields.add("Attacker", Attacker);
}

void ObstructionDetector::onEnable() {
    GameObject& self = gameObject();
    self.setName(kObjectName);
    // The children listed by the last enable make way for the children of now, so switching
    // the stop off and on never lists a probe twice; points set by hand stay.
    std::erase_if(detectionPoints, [this](const Handle<GameObject>& point) {
        return std::find(addedPoints_.begin(), addedPoints_.end(), point) != addedPoints_.end();
    });
    addedPoints_.clear();
    for (GameObject* child : self.children()) {
        const Handle<GameObject> point(child);
        if (std::find(detectionPoints.begin(), detectionPoints.end(), point) != detectionPoints.end()) continue;
        detectionPoints.push_back(point);
        addedPoints_.push_back(point);
    }
    if (!Controller) Controller = self.getComponentInParent<CharacterMotor>();
    if (!Attacker) Attacker = self.getComponentInParent<combat::AttackTriggerC>();
}

void ObstructionDetector::update() {
    CharacterMotor* motor = Controller.get();
    if (!motor) return;
    const float vertical = Input::getAxis("Vertical");
    if (vertical == 0.0f) return;
    if (const combat::AttackTriggerC* attacks = Attacker.get(); attacks && attacks->isAttacking) return;
    motor->canControl = !isBiengObstructed(vertical);
}

bool ObstructionDetector::isBiengObstructed(const float vertical) {
    if (obstacleTags.empty() || vertical <= 0.0f || detectionPoints.empty()) return false;
    PhysicsWorld& physics = PhysicsWorld::get();
    for (const Handle<GameObject>& point : detectionPoints) {
        const GameObject* probe = point.get();
        if (!probe) continue;
        const Transform& at = probe->transform();
        // Only solid things stop the cat: its own carcass-finding sphere, water and
        // checkpoint volumes are triggers the probes pass through.
        if (!physics.raycast(at.position(), at.forward(), rayHit, obstructionDistance, kAllLayers,
                             QueryTriggers::Ignore))
            continue;
        if (rayHit.gameObject && isObstacle(*rayHit.gameObject)) return true;
    }
    return false;
}

bool ObstructionDetector::isObstacle(const GameObject& object) {
    // The tags are interned once, and again only when the list is changed.
    if (internedFrom_ != obstacleTags) {
        internedFrom_ = obstacleTags;
        tags_.clear();
        for (const std::string& tag : obstacleTags) tags_.emplace_back(tag);
    }
    return std::any_of(tags_.begin(), tags_.end(), [&](const Tag tag) { return object.compareTag(tag); });
}

}  // namespace apex::world
