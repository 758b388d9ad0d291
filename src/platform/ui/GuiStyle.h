#pragma once
// How the immediate-mode GUI draws a text: the HUD's level and health texts carry one.

#include <glm/glm.hpp>

#include "platform/ui/TextAnchor.h"

namespace apex {

struct GuiStyle {
    int fontSize = 14;  // screen pixels: the immediate-mode GUI is not scaled
    glm::vec4 textColor{1.0f};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    bool wordWrap = false;
};

}  // namespace apex
