#pragma once
// How a surface looks: a colour (with alpha), an optional main texture multiplied in,
// and whether it takes shadows. Materials are shared by pointer: every part that holds
// the same material is drawn in the same batch, and changing the material changes them all.

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"

namespace apex {

struct Material {
    std::string name;
    glm::vec4 color{1.0f};            // alpha below 1 blends after the opaque world
    TextureRef mainTexture;           // empty: plain colour
    glm::vec2 textureScale{1.0f};     // tiling of the main texture
    bool unlit = false;               // ignores light and shadow (markers, sky props)

    bool transparent() const { return color.a < 0.999f; }

    static std::shared_ptr<Material> make(const glm::vec4& color, std::string name = {}) {
        auto m = std::make_shared<Material>();
        m->color = color;
        m->name = std::move(name);
        return m;
    }
    static std::shared_ptr<Material> make(const glm::vec3& color, std::string name = {}) {
        return make(glm::vec4(color, 1.0f), std::move(name));
    }
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace apex
