#pragma once
// What the advert buttons share: they ride on the Button of their object. The button's
// listener list also holds the screen's own handlers, so an advert button hooks in once and
// then only switches itself on and off: disabling it leaves the others alone, and enabling
// it again cannot make one press ask twice.

#include "platform/core/Component.h"

namespace apex::ads {

class AdvertButton : public Component {
public:
    AdvertButton() = default;
    // A copy placed on another button hooks into that button afresh.
    AdvertButton(const AdvertButton& other) : Component(other) {}

    void onEnable() override;
    void onDisable() override;
    virtual void onClick() = 0;

private:
    bool hooked_ = false;
    bool listening_ = false;
};

}  // namespace apex::ads
