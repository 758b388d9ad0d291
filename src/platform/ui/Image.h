#pragma once
// A picture on the UI: a sprite tinted by a colour, cut down to a fill amount. Bars, cool-
// down dials and loading bars are images whose fill the game moves between 0 and 1.
//
// Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 the
// edge the sweep starts from, 0 bottom, 1 right, 2 top, 3 left, turning clockwise when
// fillClockwise is set.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/ui/Sprite.h"

namespace apex {

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image final : public Component {
public:
    Sprite sprite;
    glm::vec4 color{1.0f};
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // A panel's image stops the pointer, so buttons under an open panel cannot be pressed
    // through it. Turn it off for decorations laid over buttons.
    bool raycastTarget = true;

    void describe(FieldList& f) override {
        f.add("sprite", sprite.name);
        f.addEnum("spriteShape", sprite.shape, {"Solid", "Rounded", "Circle", "Gradient", "Picture"});
        f.add("cornerRadius", sprite.cornerRadius);
        f.add("gradientTo", sprite.gradientTo);
        f.add("color", color);
        f.addEnum("fillMethod", fillMethod, {"Horizontal", "Vertical", "Radial360"});
        f.add("fillAmount", fill_);
        f.add("fillOrigin", fillOrigin);
        f.add("fillClockwise", fillClockwise);
        f.add("raycastTarget", raycastTarget);
    }

    float fillAmount() const { return fill_; }
    // Kept within 0..1 (a meter that overshoots reads full; nonsense reads empty).
    void setFillAmount(float amount);

private:
    float fill_ = 1.0f;
};

}  // namespace apex
