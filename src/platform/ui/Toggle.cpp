/*
 * Keeps the switch's value, its checkmark object and its listeners in step.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/GameObject.h"

namespace apex {

void Toggle::setIsOn(const bool on) {
    if (on == on_) return;
    on_ = on;
    // The mark changes before the listeners run, so they find the switch already in its new state.
    showCheckmark();
    onValueChanged.invoke(on_);
}

void Toggle::start() { showCheckmark(); }

void Toggle::showCheckmark() {
    if (GameObject* mark = checkmark.get()) mark->setActive(on_);
}

}  // namespace apex
