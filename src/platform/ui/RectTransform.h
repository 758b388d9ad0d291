#pragma once
// Where a UI element sits, in the reference resolution of its canvas. All of it is
// y-down, like the screen: anchor (0, 0) is the parent's top-left corner, (1, 1) its
// bottom-right, and a positive anchoredPosition.y moves the element down.
//
// The anchors pick a box inside the parent (a point when min equals max); sizeDelta is
// how much bigger than that box the element is; anchoredPosition places the element's
// pivot relative to the pivot-weighted point of the anchor box.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/ui/Rect.h"

namespace apex {

class Canvas;

class RectTransform final : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    void describe(FieldList& f) override {
        f.add("anchorMin", anchorMin);
        f.add("anchorMax", anchorMax);
        f.add("pivot", pivot);
        f.add("anchoredPosition", anchoredPosition);
        f.add("sizeDelta", sizeDelta);
    }

    // The pixel rectangle on the screen, from the parents up to the canvas (a root
    // canvas covers the screen). Elements under no canvas are laid out on the screen
    // at the default scale.
    Rect screenRect() const;
    // Active in the hierarchy: hidden elements are neither drawn nor hit.
    bool shown() const;
    Canvas* canvas() const;

    // Common layouts.
    void stretchToParent(float inset = 0.0f);
    void place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
};

}  // namespace apex
