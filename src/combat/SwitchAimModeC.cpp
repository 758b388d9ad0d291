/*
 * Flips the aim type held by the AttackTriggerC on the same object and sets the follow camera to
 * match. That aim type is the only record of the mode, so the key and direct calls of SwitchMode
 * stay in step. Without a camera only the aim type changes.
 */
#include "combat/SwitchAimModeC.h"

#include "combat/AttackTriggerC.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/kit/FollowCamera.h"

namespace apex::combat {

void SwitchAimModeC::describe(FieldList& fields) {
    fields.add("targetHeightNormal", targetHeightNormal);
    fields.add("targetHeightRayCast", targetHeightRayCast);
}

void SwitchAimModeC::update() {
    if (Input::getKeyDown("P")) SwitchMode();
}

void SwitchAimModeC::SwitchMode() {
    AttackTriggerC* attack = gameObject().getComponent<AttackTriggerC>();
    if (!attack) return;
    FollowCamera* camera = attack->Maincam ? attack->Maincam->getComponent<FollowCamera>() : nullptr;
    if (attack->aimingType == AimType::Raycast) {
        attack->aimingType = AimType::Normal;
        if (camera) {
            camera->target = &gameObject();
            camera->targetHeight = targetHeightNormal;
            camera->lockOn = false;
        }
        return;
    }
    attack->aimingType = AimType::Raycast;
    if (camera) {
        // Without a zoom point the camera keeps its present target, but height and lock still
        // change.
        if (attack->cameraZoomPoint) camera->target = attack->cameraZoomPoint;
        camera->targetHeight = targetHeightRayCast;
        camera->lockOn = true;
    }
}

}  // namespace apex::combat
