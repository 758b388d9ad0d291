/*
 * Builds two tiling noise pictures on the CPU, each on first request and then shared. Both rest on
 * lattice(), a hash of grid position and seed: make() turns it into smooth layered patterns
 * through tiled() and octaves(), while makeLattice() stores it raw. sampleGroundNoise() reads the
 * ground picture back with wrapping, building it first if need be.
 */
#include "platform/render/GroundNoise.h"

#include <cmath>
#include <cstdint>

namespace apex {
namespace {

constexpr int kSize = 64;

// Unsigned arithmetic lets the products wrap without undefined behaviour; the low 16 bits give a
// value from 0 to 1, both included.
float lattice(const int x, const int y, const std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smooth value noise with `cells` lattice cells across the picture, wrapping at its edges.
float tiled(const float u, const float v, const int cells, const std::uint32_t seed) {
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // This fade has zero slope at 0 and 1, so no crease shows along the lattice lines.
    const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
    // Adding cells before the second remainder handles negatives: with 4 cells, -1 becomes 3. The
    // neighbour past the last cell, 4, becomes 0, which makes the picture tile.
    const auto at = [&](const int i, const int j) { return lattice(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed); };
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

float octaves(const float u, const float v, const int cells, const std::uint32_t seed) {
    // The weights add up to 1, so the sum stays in range, and whole multiples of cells keep the
    // finer layers tiling.
    return tiled(u, v, cells, seed) * 0.6f + tiled(u, v, cells * 2, seed + 1) * 0.28f + tiled(u, v, cells * 4, seed + 2) * 0.12f;
}

TextureRef make() {
    auto t = std::make_shared<Texture>();
    t->name = "ground/noise";
    t->width = t->height = kSize;
    t->rgba.resize(static_cast<std::size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kSize, v = (static_cast<float>(y) + 0.5f) / kSize;
            // The seeds are spaced because octaves() also uses the next two after the one given.
            const float channels[4] = {octaves(u, v, 4, 11), octaves(u, v, 8, 23), octaves(u, v, 16, 37), octaves(u, v, 6, 51)};
            for (int c = 0; c < 4; ++c)
                t->rgba[(static_cast<std::size_t>(y) * kSize + x) * 4 + c] =
                    static_cast<std::uint8_t>(std::lround(glm::clamp(channels[c], 0.0f, 1.0f) * 255.0f));
        }
    return t;
}

TextureRef makeLattice() {
    auto t = std::make_shared<Texture>();
    t->name = "sky/clouds";
    t->width = t->height = kCloudLattice;
    t->rgba.resize(static_cast<std::size_t>(kCloudLattice) * kCloudLattice * 4);
    for (int y = 0; y < kCloudLattice; ++y)
        for (int x = 0; x < kCloudLattice; ++x)
            for (int c = 0; c < 4; ++c)
                t->rgba[(static_cast<std::size_t>(y) * kCloudLattice + x) * 4 + c] =
                    static_cast<std::uint8_t>(std::lround(lattice(x, y, 71u + static_cast<std::uint32_t>(c)) * 255.0f));
    return t;
}

}  // namespace

const TextureRef& cloudLatticeTexture() {
    static const TextureRef lattice = makeLattice();
    return lattice;
}

const TextureRef& groundNoiseTexture() {
    static const TextureRef noise = make();
    return noise;
}

glm::vec4 sampleGroundNoise(const glm::vec2 uv) {
    const Texture& t = *groundNoiseTexture();
    // Pixel centres lie at half steps: a uv.x of 0 gives x = -0.5, an even mix of pixels 63 and 0.
    const float x = uv.x * kSize - 0.5f, y = uv.y * kSize - 0.5f;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    const auto at = [&](const int i, const int j) { return t.pixel(((i % kSize) + kSize) % kSize, ((j % kSize) + kSize) % kSize); };
    return glm::mix(glm::mix(at(x0, y0), at(x0 + 1, y0), fx), glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx), fy);
}

}  // namespace apex
