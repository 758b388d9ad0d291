#include "content/UiBuilder.h"

namespace apex::content {

GameObject& uiCanvas(const std::string& name, const int sortOrder) {
    GameObject& o = GameObject::create(name);
    o.addComponent<Canvas>().sortOrder = sortOrder;
    o.addComponent<RectTransform>().stretchToParent();
    return o;
}

GameObject& uiElement(GameObject& parent, const std::string& name, const glm::vec2 anchor, const glm::vec2 position,
                      const glm::vec2 size) {
    GameObject& o = GameObject::create(name);
    o.setParent(&parent, false);
    o.addComponent<RectTransform>().place(anchor, position, size);
    return o;
}

GameObject& uiFill(GameObject& parent, const std::string& name, const float inset) {
    GameObject& o = GameObject::create(name);
    o.setParent(&parent, false);
    o.addComponent<RectTransform>().stretchToParent(inset);
    return o;
}

Image& uiImage(GameObject& parent, const std::string& name, const glm::vec2 anchor, const glm::vec2 position,
               const glm::vec2 size, const glm::vec4 colour, const SpriteShape shape) {
    GameObject& o = uiElement(parent, name, anchor, position, size);
    Image& image = o.addComponent<Image>();
    image.color = colour;
    image.sprite.name = name;
    image.sprite.shape = shape;
    return image;
}

Text& uiText(GameObject& parent, const std::string& name, const std::string& text, const glm::vec2 anchor,
             const glm::vec2 position, const glm::vec2 size, const int fontSize, const TextAnchor alignment,
             const glm::vec4 colour) {
    GameObject& o = uiElement(parent, name, anchor, position, size);
    Text& t = o.addComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.alignment = alignment;
    t.color = colour;
    return t;
}

Button& uiButton(GameObject& parent, const std::string& name, const std::string& label, const glm::vec2 anchor,
                 const glm::vec2 position, const glm::vec2 size, std::function<void()> onClick,
                 const glm::vec4 colour, const int fontSize) {
    Image& background = uiImage(parent, name, anchor, position, size, colour, SpriteShape::Rounded);
    GameObject& o = background.gameObject();
    Button& button = o.addComponent<Button>();
    if (onClick) button.onClick.addListener(std::move(onClick));
    Text& caption = uiText(o, "Text", label, {0.5f, 0.5f}, {0, 0}, size, fontSize, TextAnchor::MiddleCenter);
    caption.gameObject().getComponent<RectTransform>()->stretchToParent(4.0f);
    caption.bold = true;
    return button;
}

}  // namespace apex::content
