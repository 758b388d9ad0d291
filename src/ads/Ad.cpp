#include "ads/Ad.h"

#include "ads/AdsSequence.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace apex::ads {

// The button's listener list also holds the screen's own handlers, so this component hooks
// in once and then only switches itself on and off: disabling it leaves the others alone,
// and enabling it again cannot make one press ask twice.
void Ad::onEnable() {
    listening_ = true;
    if (hooked_) return;
    if (Button* button = gameObject().getComponent<Button>()) {
        hooked_ = true;
        button->onClick.addListener([self = Handle<Ad>(this)] {
            if (self && self->listening_) self->onClick();
        });
    }
}

void Ad::onDisable() { listening_ = false; }

void Ad::onClick() {
    if (AdsSequence::instance && !AdsSequence::instance->NoInternet) AdsSequence::instance->ShowInterstitialAds(argu);
}

}  // namespace apex::ads
