#pragma once
// A button that asks for a rewarded advert at its placement slot. It pays nothing itself:
// the screen that wants the reward listens for the completion.

#include "platform/core/Component.h"

namespace apex::ads {

class Rewarded_ad : public Component {
public:
    int argu = 3;  // placement slot; the configuration fills only slot 3

    Rewarded_ad() = default;
    // A copy placed on another button hooks into that button afresh.
    Rewarded_ad(const Rewarded_ad& other) : Component(other), argu(other.argu) {}

    void onEnable() override;
    void onDisable() override;
    void onClick();

private:
    bool hooked_ = false;
    bool listening_ = false;
};

}  // namespace apex::ads
