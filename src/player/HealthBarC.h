#pragma once
// The status frame in the top-left corner, drawn fresh in every immediate-mode GUI pass:
// a frame, the health, mana and experience bars, the level, and "87/120" texts for health
// and mana. Positions and sizes are screen pixels from the top-left corner and are not
// scaled to the screen. A bar whose picture is not set is drawn in its colour instead.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/GuiStyle.h"
#include "platform/ui/Sprite.h"

namespace apex::player {

class HealthBarC : public Component {
public:
    TextureRef maxHpBar;  // the frame behind the bars
    TextureRef hpBar;
    TextureRef mpBar;
    TextureRef expBar;
    glm::vec4 maxHpBarColor{0.08f, 0.08f, 0.1f, 0.75f};
    glm::vec4 hpBarColor{0.85f, 0.12f, 0.1f, 1.0f};
    glm::vec4 mpBarColor{0.15f, 0.4f, 0.95f, 1.0f};
    glm::vec4 expBarColor{0.95f, 0.8f, 0.15f, 1.0f};

    glm::vec2 maxHpBarPosition{20.0f, 20.0f};
    glm::vec2 hpBarPosition{152.0f, 48.0f};
    glm::vec2 mpBarPosition{152.0f, 71.0f};
    glm::vec2 expBarPosition{152.0f, 94.0f};
    glm::vec2 levelPosition{24.0f, 86.0f};
    int maxHpBarWidth = 310;
    int maxHpBarHeigh = 115;
    int barHeight = 19;
    int expBarHeight = 8;
    GuiStyle textStyle;    // the level
    GuiStyle hpTextStyle;  // the two current-of-maximum texts
    float barMultiply = 1.6f;  // pixels per percent: a full bar is 160 pixels by default
    Handle<GameObject> player;  // the object tagged "Player" when not set
    float hptext = 100.0f;      // width of the two text boxes

    void describe(FieldList& fields) override;
    void awake() override;
    void drawImmediateGui() override;
};

}  // namespace apex::player
