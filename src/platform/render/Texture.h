#pragma once
// A picture the game made itself (ground, skins, sprites): RGBA pixels, top row first.
// The renderer uploads a texture the first time it is drawn and again whenever
// `version` moves on, so a shop that repaints a skin just bumps the version.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace apex {

// Names one texture's pixels for the GPU cache; a copy is a new texture.
struct TextureUid {
    std::uint64_t value;
    TextureUid();
    TextureUid(const TextureUid&) : TextureUid() {}
    TextureUid& operator=(const TextureUid&) { return *this; }
};

struct Texture {
    TextureUid uid;
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4
    bool smooth = true;              // linear filtering with mipmaps; false: nearest, for pixel art
    bool repeat = true;              // wrap (ground, skins); false clamps (sprites)
    std::uint32_t version = 1;
    // A picture a camera draws into every frame (the minimap): it has a size but no
    // pixels here, and the UI shows it like any other.
    bool renderTarget = false;

    void setPixel(int x, int y, const glm::vec4& colour);
    glm::vec4 pixel(int x, int y) const;

    // Generated pictures; colours are linear 0..1.
    static std::shared_ptr<Texture> target(int width, int height, std::string name);
    static std::shared_ptr<Texture> solid(const glm::vec4& colour, int size = 4);
    static std::shared_ptr<Texture> checker(const glm::vec4& a, const glm::vec4& b, int size = 64, int cells = 8);
    // Value noise between two colours: grass, dirt, snow, fur.
    static std::shared_ptr<Texture> noise(const glm::vec4& a, const glm::vec4& b, int size = 128,
                                          std::uint32_t seed = 1, float scale = 8.0f);
    // Stripes across the u axis: tiger and zebra skins.
    static std::shared_ptr<Texture> stripes(const glm::vec4& base, const glm::vec4& stripe, int size = 64,
                                            int count = 6);
    // Round spots: leopard skins.
    static std::shared_ptr<Texture> spots(const glm::vec4& base, const glm::vec4& spot, int size = 64,
                                          std::uint32_t seed = 1);
};

using TextureRef = std::shared_ptr<const Texture>;

}  // namespace apex
