#pragma once
// A short text hanging in the world (damage numbers, "+10 XP"), drawn over the world
// facing the camera, shrinking with distance like any object would.

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/RegistrySlot.h"

namespace apex {

class FloatingText : public Component {
public:
    std::string text;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    float worldHeight = 0.6f;  // height of a line in world units
    bool outline = true;       // dark rim so white numbers read against the sky

    // The pixel size a text of `wanted` pixels is drawn at: one of a few fixed sizes, so a
    // number drifting away from the camera reuses the same few sets of letters instead of
    // making a font for every pixel size.
    static int pixelSizeFor(float wanted);

    void onEnable() override;
    void onDisable() override;

private:
    RegistrySlot slot_;
};

}  // namespace apex
