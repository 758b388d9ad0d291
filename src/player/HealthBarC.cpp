/*
 * Paints the player's StatusC as bars and labels through immediate-mode calls. awake looks for the
 * player and prepares the textures; drawImmediateGui then reads the status afresh on each pass and
 * keeps no copy, so the bars jump to new values without easing. Draw order matters: the frame goes
 * first, the bars over it and the texts last.
 */
#include "player/HealthBarC.h"

#include <algorithm>
#include <string>

#include "combat/StatusC.h"
#include "game/GameTags.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/render/Texture.h"
#include "platform/ui/Gui.h"
#include "player/HudText.h"

namespace apex::player {

namespace {

void describeStyle(FieldList& f, GuiStyle& style) {
    f.add("fontSize", style.fontSize);
    f.add("textColor", style.textColor);
    f.addEnum("alignment", style.alignment,
              {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
               "LowerCenter", "LowerRight"});
    f.add("bold", style.bold);
    f.add("wordWrap", style.wordWrap);
}

// A texture that is already set is kept. The colour is baked in when awake runs, so changing a
// colour field later does not repaint the bar.
void paintIfUnset(TextureRef& texture, const glm::vec4& colour) {
    if (!texture) texture = Texture::solid(colour);
}

// A bar's width never runs below nothing.
float width(const float pixels) { return std::max(pixels, 0.0f); }

}  // namespace

// The four textures are not registered here, only the colours that awake uses to make them.
void HealthBarC::describe(FieldList& fields) {
    fields.add("maxHpBarColor", maxHpBarColor);
    fields.add("hpBarColor", hpBarColor);
    fields.add("mpBarColor", mpBarColor);
    fields.add("expBarColor", expBarColor);
    fields.add("maxHpBarPosition", maxHpBarPosition);
    fields.add("hpBarPosition", hpBarPosition);
    fields.add("mpBarPosition", mpBarPosition);
    fields.add("expBarPosition", expBarPosition);
    fields.add("levelPosition", levelPosition);
    fields.add("maxHpBarWidth", maxHpBarWidth);
    fields.add("maxHpBarHeigh", maxHpBarHeigh);
    fields.add("barHeight", barHeight);
    fields.add("expBarHeight", expBarHeight);
    fields.addRecord("textStyle", textStyle, describeStyle);
    fields.addRecord("hpTextStyle", hpTextStyle, describeStyle);
    fields.add("barMultiply", barMultiply);
    fields.add("player", player);
    fields.add("hptext", hptext);
}

void HealthBarC::awake() {
    if (!player) player = findWithTag(game::tags::Player);
    // Makes the text boxes as wide as a full bar, 1.6 * 100 = 160 pixels by default, and overrides
    // any hptext set through the described field.
    hptext = barMultiply * 100.0f;
    paintIfUnset(maxHpBar, maxHpBarColor);
    paintIfUnset(hpBar, hpBarColor);
    paintIfUnset(mpBar, mpBarColor);
    paintIfUnset(expBar, expBarColor);
}

void HealthBarC::drawImmediateGui() {
    // A player made by a spawner after this frame woke is picked up once it exists.
    if (!player) player = findWithTag(game::tags::Player);
    const GameObject* who = player.get();
    const auto* s = who ? who->getComponent<combat::StatusC>() : nullptr;
    // Without a status nothing is drawn, not even the frame.
    if (!s) return;
    const auto bar = static_cast<float>(barHeight);
    Gui::drawTexture({maxHpBarPosition.x, maxHpBarPosition.y, static_cast<float>(maxHpBarWidth),
                      static_cast<float>(maxHpBarHeigh)},
                     maxHpBar);
    // Multiplying by 100 first makes barShare return a percentage: 87 of 120 gives 72.5, and at
    // 1.6 pixels per percent the bar is 116 pixels wide.
    const float hpPercent = barShare(static_cast<float>(s->health * 100), s->maxHealth);
    // Only the lower end is limited: negative health draws no bar, while health above the maximum
    // draws one longer than full.
    Gui::drawTexture({hpBarPosition.x, hpBarPosition.y, width(barMultiply * hpPercent), bar}, hpBar);
    const float mpPercent = barShare(s->mana * 100.0f, s->maxMana);
    Gui::drawTexture({mpBarPosition.x, mpBarPosition.y, width(mpPercent * barMultiply), bar}, mpBar);
    const float expPercent = barShare(static_cast<float>(s->exp * 100), s->maxExp);
    Gui::drawTexture({expBarPosition.x, expBarPosition.y, width(barMultiply * expPercent), static_cast<float>(expBarHeight)},
                     expBar);
    Gui::label({levelPosition.x, levelPosition.y, 50.0f, 50.0f}, std::to_string(s->level), textStyle);
    Gui::label({hpBarPosition.x, hpBarPosition.y, hptext, bar},
               std::to_string(s->health) + "/" + std::to_string(s->maxHealth), hpTextStyle);
    // Mana is a real number, so this text can show a fraction such as 12.5/50, while health prints
    // as a whole number.
    Gui::label({mpBarPosition.x, mpBarPosition.y, hptext, bar},
               shortestDecimal(s->mana) + "/" + std::to_string(s->maxMana), hpTextStyle);
}

}  // namespace apex::player
