#pragma once
// A lake or river surface: a flat rectangle at its object's position that ripples,
// blended over the ground after the opaque world, casting no shadow.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/render/RegistrySlot.h"

namespace apex {

class WaterSurface : public Component {
public:
    glm::vec2 size{64.0f, 64.0f};  // along X and Z
    glm::vec4 color{0.2f, 0.4f, 0.8f, 0.6f};
    float waveHeight = 0.04f;
    float waveSpeed = 1.0f;

    void describe(FieldList& f) override {
        f.add("size", size);
        f.add("color", color);
        f.add("waveHeight", waveHeight);
        f.add("waveSpeed", waveSpeed);
    }

    void onEnable() override;
    void onDisable() override;

private:
    RegistrySlot slot_;
};

}  // namespace apex
