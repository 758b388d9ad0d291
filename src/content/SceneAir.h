#pragma once
// The air of a world scene: its distance fog, set from the scene file when the scene wakes.

#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace apex::content {

class SceneAir final : public Component {
public:
    bool fog = true;
    float fogStart = 60.0f;
    float fogEnd = 250.0f;

    void describe(FieldList& f) override {
        f.add("fog", fog);
        f.add("fogStart", fogStart);
        f.add("fogEnd", fogEnd);
    }
    void awake() override;
};

}  // namespace apex::content
