#include "ads/Rewarded_ad.h"

#include "ads/AdsSequence.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace apex::ads {

// Hooked in once, then switched on and off with the component (see Ad).
void Rewarded_ad::onEnable() {
    listening_ = true;
    if (hooked_) return;
    if (Button* button = gameObject().getComponent<Button>()) {
        hooked_ = true;
        button->onClick.addListener([self = Handle<Rewarded_ad>(this)] {
            if (self && self->listening_) self->onClick();
        });
    }
}

void Rewarded_ad::onDisable() { listening_ = false; }

// Offline there is no list to walk, so the request shows nothing by itself.
void Rewarded_ad::onClick() {
    if (AdsSequence::instance) AdsSequence::instance->ShowRewardedAds(argu);
}

}  // namespace apex::ads
