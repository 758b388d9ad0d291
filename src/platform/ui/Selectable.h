#pragma once
// What the player can press on the UI: buttons, toggles, text fields. The UI system's
// pointer handling sets the hover and pressed looks and calls activate() on a click.
// A control that is not interactable shows its disabled look and lets the pointer
// through to whatever lies under it.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace apex {

struct ColorBlock {
    glm::vec4 normal{1.0f};
    glm::vec4 hover{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

enum class LookState { Normal, Hover, Pressed, Disabled };

class Selectable : public Component {
public:
    bool interactable = true;
    ColorBlock colors;

    void describe(FieldList& f) override {
        f.add("interactable", interactable);
        f.add("normalColor", colors.normal);
        f.add("hoverColor", colors.hover);
        f.add("pressedColor", colors.pressed);
        f.add("disabledColor", colors.disabled);
    }

    LookState lookState() const;
    // The renderer multiplies the colour of the control's own image by this.
    glm::vec4 tint() const;
    bool hovered() const { return hovered_; }
    bool pressed() const { return pressed_; }
    // Interactable, enabled and on a shown object.
    bool usable() const;

    // What a click does.
    virtual void activate() = 0;

private:
    friend class UiSystem;
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace apex
