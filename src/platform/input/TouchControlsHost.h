#pragma once
// Marks the screen on which the on-screen touch controls (stick ring, jump, run, skills,
// aim, map, eat) belong: while an object with this component is shown, a player who last
// touched the screen sees them and their fingers work them. With none shown (menus,
// briefings, cut scenes, the death panel) the controls are neither drawn over the panels
// nor catch the fingers meant for those panels' buttons.

#include "platform/core/Component.h"

namespace apex {

class TouchControlsHost final : public Component {
public:
    void onEnable() override;
    void onDisable() override;

private:
    bool holding_ = false;
};

}  // namespace apex
