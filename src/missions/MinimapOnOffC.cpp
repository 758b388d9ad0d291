/*
 * Flips one camera object's active flag on a polled key press or a message, both through the same
 * toggle.
 */
#include "missions/MinimapOnOffC.h"

#include "platform/core/Fields.h"
#include "platform/input/Input.h"

namespace apex::missions {

void MinimapOnOffC::describe(FieldList& fields) { fields.add("minimapCam", minimapCam); }

void MinimapOnOffC::awake() { onMessage("OnOffCamera", [this] { OnOffCamera(); }); }

void MinimapOnOffC::update() {
    if (Input::getKeyDown("M") && minimapCam) OnOffCamera();
}

void MinimapOnOffC::OnOffCamera() {
    // The message path skips update's check, so an empty handle must be caught here.
    if (GameObject* cam = minimapCam.get()) cam->setActive(!cam->activeSelf());
}

}  // namespace apex::missions
