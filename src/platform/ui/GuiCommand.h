#pragma once
// One thing the immediate-mode GUI pass asked to draw, in the order asked.

#include <string>

#include "platform/ui/GuiStyle.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Sprite.h"

namespace apex {

struct GuiCommand {
    enum class Kind { Texture, Label, Box };

    Kind kind = Kind::Label;
    Rect rect;            // screen pixels from the top left
    TextureRef texture;   // Texture
    std::string text;     // Label and Box
    GuiStyle style;
};

}  // namespace apex
