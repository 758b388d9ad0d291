#pragma once
// A piece that breaks off a projectile (a splinter, a spark, a second blast): when it
// starts it takes its parent's damage and shooter tag into its own attack status, so its
// hits strike as hard as the parent's, on the parent's side, whatever it was built with.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace apex::world {

class BulletChildGetDamageC final : public Component {
public:
    Handle<GameObject> master;  // the parent projectile

    void describe(FieldList& fields) override;
    void start() override;
};

}  // namespace apex::world
