/*
 * Builds user interface pieces in code, from bare rectangles up to dialogs and icon buttons, with
 * the larger helpers made out of the smaller ones. Most helpers create a child of the given parent
 * and return the object or component a caller is likely to adjust next. Icons are not loaded from
 * files: a shape test decides which points of a unit square are inked, a small texture is filled
 * from it, and the texture is kept by name for later use.
 */
#include "content/UiBuilder.h"

#include <cmath>
#include <map>

#include "platform/render/Texture.h"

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
    // An empty callback is not registered, so a button may be made first and given its listener
    // through the returned reference.
    if (onClick) button.onClick.addListener(std::move(onClick));
    Text& caption = uiText(o, "Text", label, {0.5f, 0.5f}, {0, 0}, size, fontSize, TextAnchor::MiddleCenter);
    // Replaces the placement just given with one that fills the button, 4 units in from its edges.
    caption.gameObject().getComponent<RectTransform>()->stretchToParent(4.0f);
    caption.bold = true;
    return button;
}

}  // namespace apex::content

namespace apex::content {

namespace {

float segmentDistance(const glm::vec2 p, const glm::vec2 a, const glm::vec2 b) {
    const glm::vec2 ab = b - a;
    // Divides by the squared length, so a and b must differ; both strokes of the mute cross do.
    const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

bool inBox(const glm::vec2 p, const float x0, const float y0, const float x1, const float y1) {
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
}

// Whether a point of the icon's unit square (y down) is inked.
bool inked(const std::string& icon, const glm::vec2 p) {
    if (icon == "soundOn" || icon == "soundOff") {
        const bool box = inBox(p, 0.14f, 0.39f, 0.33f, 0.61f);
        // The half-height starts at 0.11, the same as the box's, and widens to about 0.39 at the
        // cone's mouth, so the two parts join without a step.
        const bool cone = p.x >= 0.33f && p.x <= 0.56f && std::abs(p.y - 0.5f) <= 0.11f + (p.x - 0.33f) * 1.2f;
        if (box || cone) return true;
        const glm::vec2 d = p - glm::vec2(0.56f, 0.5f);
        if (icon == "soundOn") {
            const float r = glm::length(d);
            // Keeps the part of the rings within about 48 degrees either side of straight ahead,
            // leaving two arcs in front of the cone.
            const bool ahead = d.x > 0.0f && std::abs(d.y) < d.x * 1.1f;
            return ahead && (std::abs(r - 0.16f) < 0.035f || std::abs(r - 0.28f) < 0.035f);
        }
        const glm::vec2 c(0.79f, 0.5f);
        // Two crossing strokes, 0.08 thick with rounded ends, drawn where the arcs would be.
        return segmentDistance(p, c + glm::vec2(-0.12f, -0.12f), c + glm::vec2(0.12f, 0.12f)) < 0.04f ||
               segmentDistance(p, c + glm::vec2(-0.12f, 0.12f), c + glm::vec2(0.12f, -0.12f)) < 0.04f;
    }
    if (icon == "home") {
        // The half-width grows from 0 at the peak to about 0.36 at y = 0.5, wider than the walls'
        // 0.24, so the eaves stick out.
        const bool roof = p.y >= 0.16f && p.y <= 0.5f && std::abs(p.x - 0.5f) <= (p.y - 0.16f) * 1.05f;
        const bool walls = inBox(p, 0.26f, 0.46f, 0.74f, 0.84f);
        const bool door = inBox(p, 0.43f, 0.6f, 0.57f, 0.84f);
        return (roof || walls) && !door;
    }
    if (icon == "lock") {
        const bool body = inBox(p, 0.24f, 0.46f, 0.76f, 0.86f);
        const glm::vec2 d = p - glm::vec2(0.5f, 0.46f);
        // With y pointing down, d.y <= 0 is the upper half of the ring. Its centre lies on the
        // body's top edge, so the shackle's feet meet the body.
        const bool shackle = d.y <= 0.0f && std::abs(glm::length(d) - 0.17f) < 0.05f;
        const bool keyhole = glm::length(p - glm::vec2(0.5f, 0.62f)) < 0.06f || inBox(p, 0.47f, 0.62f, 0.53f, 0.75f);
        return (body && !keyhole) || shackle;
    }
    return false;
}

TextureRef makeIcon(const std::string& icon) {
    constexpr int kSize = 64;
    constexpr int kSamples = 4;
    // The colour is white throughout and only the alpha varies, which leaves the tint to the Image
    // that shows the icon.
    auto t = Texture::solid(glm::vec4(1.0f, 1.0f, 1.0f, 0.0f), kSize);
    t->name = "icon/" + icon;
    t->repeat = false;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Counts how many of 16 points spread over the pixel are inked and uses the share as
            // alpha, which smooths the edges: 5 hits give about 0.31.
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    hits += inked(icon, {(x + (sx + 0.5f) / kSamples) / kSize, (y + (sy + 0.5f) / kSamples) / kSize});
            t->setPixel(x, y, glm::vec4(1.0f, 1.0f, 1.0f, static_cast<float>(hits) / (kSamples * kSamples)));
        }
    return t;
}

}  // namespace

Sprite uiIcon(const std::string& icon) {
    static std::map<std::string, TextureRef> made;
    // Looking up a new name adds an empty entry, which the next line fills through the reference.
    // An icon is thus drawn once, at 65,536 shape tests, and its texture is held until the program
    // ends.
    TextureRef& texture = made[icon];
    if (!texture) texture = makeIcon(icon);
    Sprite s;
    s.name = icon;
    s.shape = SpriteShape::Picture;
    s.texture = texture;
    return s;
}

GameObject& uiDialog(GameObject& parent, const std::string& name, const glm::vec2 cardSize, const std::string& title,
                     const float titleFromCentre) {
    GameObject& dialog = uiFill(parent, name);
    Image& shade = dialog.addComponent<Image>();
    shade.color = colours::dim;
    shade.sprite.name = name;
    Image& card = uiImage(dialog, "Card", {0.5f, 0.5f}, {0, 0}, cardSize, colours::card);
    card.sprite.cornerRadius = 22.0f;
    // The title is a child of the dialog rather than the card, so its offset counts from the
    // dialog's centre, where the card is centred too. It is 40 narrower than the card, 20 a side.
    Text& heading = uiText(dialog, "Title", title, {0.5f, 0.5f}, {0, titleFromCentre}, {cardSize.x - 40, 50}, 34);
    heading.bold = true;
    return dialog;
}

Button& uiIconButton(GameObject& parent, const std::string& name, const std::string& icon, const glm::vec2 anchor,
                     const glm::vec2 position, const float size, std::function<void()> onClick,
                     const glm::vec4 colour) {
    Button& button = uiButton(parent, name, "", anchor, position, {size, size}, std::move(onClick), colour);
    // uiButton puts its background Image on the button's own object, so this lookup relies on
    // that.
    Image& back = *button.gameObject().getComponent<Image>();
    // A radius of half the side turns the rounded square into a circle.
    back.sprite.cornerRadius = size * 0.5f;
    Image& picture = uiImage(button.gameObject(), "Icon", {0.5f, 0.5f}, {0, 0}, {size * 0.72f, size * 0.72f},
                             colours::text, SpriteShape::Picture);
    // Replaces the whole sprite, including the name and shape uiImage gave it.
    picture.sprite = uiIcon(icon);
    // The picture lies over the button, so it must let the pointer through for clicks to land on
    // the button.
    picture.raycastTarget = false;
    return button;
}

GameObject& uiCoin(GameObject& parent, const std::string& name, const glm::vec2 anchor, const glm::vec2 position,
                   const float size) {
    Image& rim = uiImage(parent, name, anchor, position, {size, size}, colours::accentDark, SpriteShape::Circle);
    // Neither disc takes the pointer, so a coin placed on a button doesn't block it.
    rim.raycastTarget = false;
    // At size 100 the face is 78 across, which leaves a rim 11 wide.
    Image& face = uiImage(rim.gameObject(), "Face", {0.5f, 0.5f}, {0, 0}, {size * 0.78f, size * 0.78f}, colours::gold,
                          SpriteShape::Circle);
    face.raycastTarget = false;
    return rim.gameObject();
}

}  // namespace apex::content
