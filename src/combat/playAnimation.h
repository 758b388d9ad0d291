#pragma once
// Holds a decorative model in its standing pose: every frame it asks its own animator for
// the state "Rex|Stand1B1".

#include <string_view>

#include "platform/core/Component.h"

namespace apex {
class Animator;
}

namespace apex::combat {

class playAnimation final : public Component {
public:
    static constexpr std::string_view kStandState = "Rex|Stand1B1";

    Handle<Animator> anim;

    void start() override;
    void update() override;
};

}  // namespace apex::combat
