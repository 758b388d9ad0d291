#pragma once
// What an image shows. The game has no painted art: a sprite is a generated shape, or a
// picture the game made (a Texture, defined by the renderer's scene library), tinted by
// the image's colour.

#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace apex {

struct Texture;
using TextureRef = std::shared_ptr<const Texture>;

enum class SpriteShape {
    Solid,     // the whole rectangle
    Rounded,   // rounded corners of cornerRadius
    Circle,    // the ellipse inside the rectangle
    Gradient,  // top in the image's colour, bottom in gradientTo
    Picture,   // the texture
};

struct Sprite {
    std::string name;  // how the game refers to it ("hpBar", "trayOpen"); empty: no sprite
    SpriteShape shape = SpriteShape::Solid;
    float cornerRadius = 8.0f;  // reference pixels
    glm::vec4 gradientTo{1.0f};
    TextureRef texture;

    bool empty() const { return name.empty() && !texture; }
    friend bool operator==(const Sprite& a, const Sprite& b) {
        return a.name == b.name && a.shape == b.shape && a.texture == b.texture;
    }
};

}  // namespace apex
