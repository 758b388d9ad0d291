/*
 * Locks and hides the pointer once, when the component starts.
 */
#include "shell/LockMouseC.h"

#include "platform/input/Input.h"

namespace apex::shell {

void LockMouseC::start() {
    Input::setPointerLocked(true);
    Input::setPointerVisible(false);
}

}  // namespace apex::shell
