/*
 * Derives a control's look afresh from interactable and the two pointer flags that UiSystem sets,
 * so no stored look can fall out of step.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"

namespace apex {

LookState Selectable::lookState() const {
    if (!interactable) return LookState::Disabled;
    if (pressed_ && hovered_) return LookState::Pressed;
    // One flag alone gives the hover look: a mouse press that has slid off the control, or a
    // finger's press, which sets no hover.
    if (hovered_ || pressed_) return LookState::Hover;
    return LookState::Normal;
}

glm::vec4 Selectable::tint() const {
    switch (lookState()) {
        case LookState::Hover: return colors.hover;
        case LookState::Pressed: return colors.pressed;
        case LookState::Disabled: return colors.disabled;
        case LookState::Normal: break;
    }
    return colors.normal;
}

bool Selectable::usable() const { return interactable && isLive(); }

}  // namespace apex
