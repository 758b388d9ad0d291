#pragma once
// "P" switches the player's aim: in the normal mode the follow camera rides on the animal
// and the attack point takes the camera's aim; in the ray-cast mode the camera closes in on
// the zoom point, locks on and the attack point looks at what lies under the screen centre.

#include "platform/core/Component.h"

namespace apex::combat {

class SwitchAimModeC final : public Component {
public:
    float targetHeightNormal = 1.6f;
    float targetHeightRayCast = 1.2f;

    void describe(FieldList& fields) override;
    void update() override;

    void SwitchMode();
};

}  // namespace apex::combat
