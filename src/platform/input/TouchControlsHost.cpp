#include "platform/input/TouchControlsHost.h"

#include "platform/input/Input.h"

namespace apex {

void TouchControlsHost::onEnable() {
    if (holding_) return;
    Input::system().holdTouchControls(true);
    holding_ = true;
}

void TouchControlsHost::onDisable() {
    if (!holding_) return;
    holding_ = false;
    // The input layer may already be gone while the engine shuts down.
    if (InputSystem* input = Engine::current().findSystem<InputSystem>()) input->holdTouchControls(false);
}

}  // namespace apex
