#pragma once
// Each time its object is shown, builds a copy of `prefab` where the object stands, turned
// as it is turned, and hides its object again for the next time. The animals' ice skill is
// an object the attack controller shows: through this the ice ray is cast afresh at the
// jaws every time, not only the first.

#include "platform/core/core.h"

namespace apex::content {

class SpawnWhenShown final : public Component {
public:
    Handle<GameObject> prefab;

    void describe(FieldList& f) override { f.add("prefab", prefab); }
    void onEnable() override;
    void update() override;
};

}  // namespace apex::content
