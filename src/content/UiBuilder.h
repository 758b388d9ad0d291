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

}  // namespace apex::content
