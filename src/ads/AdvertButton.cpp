/*
 * Hooks one listener into the object's Button, and from then on enabling and disabling only flip
 * the flag which that listener checks before calling onClick.
 */
#include "ads/AdvertButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace apex::ads {

void AdvertButton::onEnable() {
    listening_ = true;
    if (hooked_) return;
    if (Button* button = gameObject().getComponent<Button>()) {
        hooked_ = true;
        button->onClick.addListener([self = Handle<AdvertButton>(this)] {
            if (self && self->listening_) self->onClick();
        });
    }
}

void AdvertButton::onDisable() { listening_ = false; }

}  // namespace apex::ads
