#pragma once
// A text label. Sizes are in reference pixels and scale with the canvas.

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/ui/TextAnchor.h"

namespace apex {

class Text final : public Component {
public:
    std::string text;
    int fontSize = 14;
    glm::vec4 color{0.196f, 0.196f, 0.196f, 1.0f};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // false: one line, running past the box
    // Kept inside the box: a line too wide ends in "…", and so does the last line that fits
    // when the text goes on below (names, which can be any length).
    bool ellipsis = false;
    bool bold = false;
    // A label does not stop the pointer: a button's caption lets the press reach the button.
    bool raycastTarget = false;

    void describe(FieldList& f) override {
        f.add("text", text);
        f.add("fontSize", fontSize);
        f.add("color", color);
        f.addEnum("alignment", alignment,
                  {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
                   "LowerCenter", "LowerRight"});
        f.add("wrap", wrap);
        f.add("bold", bold);
        f.add("raycastTarget", raycastTarget);
    }
};

}  // namespace apex
