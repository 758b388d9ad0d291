#pragma once
// The advert as a player sees it in the window: a full-screen cover naming the network that
// serves it, a countdown, and a close button. Closing a rewarded advert before the countdown
// ends is a skip, so no reward comes. Headless runs build the same objects, so scripts and the
// object tree see the advert too.

#include "platform/core/core.h"

namespace apex {
class Text;
}

namespace apex::ads {

class AdvertOverlay final : public Component {
public:
    void awake() override;
    void lateUpdate() override;

private:
    void closePressed();

    Handle<GameObject> cover_;
    Handle<Text> network_;
    Handle<Text> kind_;
    Handle<Text> countdown_;
};

}  // namespace apex::ads
