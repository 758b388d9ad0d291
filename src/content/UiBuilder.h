#pragma once
// Small helpers the scene builders use to lay out screens in the 1280x720 reference:
// `anchor` is both the anchor and the pivot, so place({1, 0}, {-20, 20}, size) puts an
// element's top-right corner 20 pixels in from the screen's top-right corner.

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/ui/ui.h"

namespace apex::content {

namespace colours {
inline constexpr glm::vec4 panel{0.08f, 0.10f, 0.14f, 0.86f};
inline constexpr glm::vec4 accent{0.96f, 0.62f, 0.12f, 1.0f};
inline constexpr glm::vec4 accentDark{0.72f, 0.38f, 0.06f, 1.0f};
inline constexpr glm::vec4 good{0.30f, 0.72f, 0.30f, 1.0f};
inline constexpr glm::vec4 bad{0.82f, 0.24f, 0.20f, 1.0f};
inline constexpr glm::vec4 text{0.97f, 0.96f, 0.93f, 1.0f};
inline constexpr glm::vec4 muted{0.70f, 0.72f, 0.76f, 1.0f};
inline constexpr glm::vec4 dim{0.0f, 0.0f, 0.0f, 0.62f};
inline constexpr glm::vec4 card{0.11f, 0.13f, 0.19f, 0.96f};
inline constexpr glm::vec4 cardRaised{0.18f, 0.21f, 0.29f, 1.0f};
inline constexpr glm::vec4 secondary{0.25f, 0.45f, 0.85f, 1.0f};
inline constexpr glm::vec4 quiet{0.30f, 0.33f, 0.42f, 1.0f};
inline constexpr glm::vec4 gold{1.0f, 0.80f, 0.20f, 1.0f};
}  // namespace colours

GameObject& uiCanvas(const std::string& name, int sortOrder = 0);
GameObject& uiElement(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
// A full-screen (or inset) element filling its parent.
GameObject& uiFill(GameObject& parent, const std::string& name, float inset = 0.0f);
Image& uiImage(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
               glm::vec4 colour, SpriteShape shape = SpriteShape::Rounded);
Text& uiText(GameObject& parent, const std::string& name, const std::string& text, glm::vec2 anchor,
             glm::vec2 position, glm::vec2 size, int fontSize = 22, TextAnchor alignment = TextAnchor::MiddleCenter,
             glm::vec4 colour = colours::text);
// A rounded button with a centred label (its child "Text").
Button& uiButton(GameObject& parent, const std::string& name, const std::string& label, glm::vec2 anchor,
                 glm::vec2 position, glm::vec2 size, std::function<void()> onClick,
                 glm::vec4 colour = colours::accent, int fontSize = 24);

// A dialog: a full-screen dimmer (it stops presses to what lies below) holding a centred
// card with a title. Its controls go on the returned object, placed from the screen centre.
GameObject& uiDialog(GameObject& parent, const std::string& name, glm::vec2 cardSize, const std::string& title,
                     float titleFromCentre);
// A round button showing a generated icon (see uiIcon).
Button& uiIconButton(GameObject& parent, const std::string& name, const std::string& icon, glm::vec2 anchor,
                     glm::vec2 position, float size, std::function<void()> onClick,
                     glm::vec4 colour = colours::quiet);
// Generated white icons, tinted by the image colour: "soundOn", "soundOff", "home", "lock".
Sprite uiIcon(const std::string& icon);
// A coin: a gold disc with a darker rim.
GameObject& uiCoin(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, float size);

}  // namespace apex::content
