#pragma once
// The shop's display platform turns slowly all the time and swings round quickly while its
// animator plays "Move" (a new skin is put on half way through the swing).

#include <memory>

#include "platform/core/Fields.h"
#include "platform/core/Component.h"

namespace apex {
struct AnimatorController;
}

namespace apex::shop {

class PlatformTurn : public Component {
public:
    float idleDegreesPerSecond = 12.0f;
    float moveDegreesPerSecond = 360.0f;

    // "Idle" and a half-second "Move" that falls back to "Idle" when it ends.
    static std::shared_ptr<const AnimatorController> controller();

    void describe(FieldList& fields) override;
    void update() override;
};

}  // namespace apex::shop
