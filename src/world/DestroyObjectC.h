#pragma once
// Removes the object it sits on after a while. A carcass (tagged "DeathBody") with a body
// first lies still for `duration` seconds (the time the predator has to eat it), then drops
// through the ground for 5 s and is gone. With a removal effect the object goes 6 s after it
// appears, whatever `duration` says.
//
// Switching the component off (the predator does while it eats) does not halt a removal
// that has begun.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace apex::world {

class DestroyObjectC final : public Component {
public:
    float duration = 0.0f;
    Handle<GameObject> DestroyEffect;

    static constexpr float kEffectSeconds = 3.0f;  // before the collider goes, and again before the object
    static constexpr float kFallSeconds = 5.0f;    // a released carcass falls this long

    void describe(FieldList& fields) override;
    void start() override;

private:
    Routine removal();
};

}  // namespace apex::world
