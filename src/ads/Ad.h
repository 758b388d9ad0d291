#pragma once
// A button that shows an interstitial advert at its placement slot when pressed.

#include "platform/core/Component.h"

namespace apex::ads {

class Ad : public Component {
public:
    int argu = 0;  // placement slot, 0 to 4

    Ad() = default;
    // A copy placed on another button hooks into that button afresh.
    Ad(const Ad& other) : Component(other), argu(other.argu) {}

    void onEnable() override;
    void onDisable() override;
    void onClick();

private:
    bool hooked_ = false;
    bool listening_ = false;
};

}  // namespace apex::ads
