#pragma once
// The immediate-mode GUI: drawn fresh in every GUI pass from components' drawImmediateGui, in screen
// pixels from the top-left corner, not scaled to the screen. Calls made outside the pass
// draw nothing.

#include <string_view>

#include "platform/ui/GuiStyle.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Sprite.h"

namespace apex {

struct Gui {
    // Nothing is drawn for an empty texture (an unset bar of a HUD).
    static void drawTexture(const Rect& pixels, const TextureRef& texture);
    static void label(const Rect& pixels, std::string_view text, const GuiStyle& style = {});
    // A framed panel, with an optional caption.
    static void box(const Rect& pixels, std::string_view text = {}, const GuiStyle& style = {});
};

}  // namespace apex
