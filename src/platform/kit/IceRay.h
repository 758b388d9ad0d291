#pragma once
// The ice ray: a beam from its object along its forward axis that freezes every enemy
// it passes through for six ticks of the ice status (about 4.8 s). It fires once when it
// appears; fire() shoots it again.

#include "platform/core/Component.h"

namespace apex {

class IceRay final : public Component {
public:
    float range = 20.0f;
    int iceStatus = 4;
    float iceTicks = 6.0f;

    void describe(FieldList& fields) override;
    void start() override;
    // Returns how many enemies it froze.
    int fire();
};

}  // namespace apex
