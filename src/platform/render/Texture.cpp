/*
 * Paints small RGBA pictures on the CPU. Most factories take an opaque white square from blank()
 * and overwrite it pixel by pixel through setPixel(), computing each colour from the coordinates
 * and, for noise and spots, a seed. target() differs: it sets a size but allocates no pixels.
 * Painting leaves `version` alone, so whoever repaints a texture already in use has to raise it.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace apex {
namespace {

std::uint8_t toByte(const float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

std::shared_ptr<Texture> blank(const std::string& name, const int size) {
    auto t = std::make_shared<Texture>();
    t->name = name;
    t->width = t->height = std::max(size, 1);
    t->rgba.assign(static_cast<std::size_t>(t->width) * t->height * 4, 255);
    return t;
}

// A hash of a lattice point: the same seed gives the same ground on every machine.
float latticeValue(const int x, const int y, const std::uint32_t seed) {
    // The arithmetic is unsigned because it is meant to overflow, which is defined for unsigned
    // integers but not for signed ones.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// Smooth value noise that tiles with period `period` lattice cells.
float tiledNoise(const float x, const float y, const int period, const std::uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    // The easing curve is flat at both ends, so neighbouring cells meet without a crease; 0.25
    // becomes 0.0625 * 2.5 = 0.156.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    auto at = [&](const int ix, const int iy) {
        // In C++ -1 % 8 is -1, so the period is added and the remainder taken again, giving 7.
        // Cell 8 becomes 0, which makes the last column blend into the first.
        return latticeValue(((ix % period) + period) % period, ((iy % period) + period) % period, seed);
    };
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

}  // namespace

TextureUid::TextureUid() {
    // The counter is atomic, so textures made on different threads still get different values.
    static std::atomic<std::uint64_t> next{1};
    value = next.fetch_add(1);
}

void Texture::setPixel(const int x, const int y, const glm::vec4& c) {
    // Writes outside the picture are dropped, but the check trusts width and height: rgba must
    // already hold that many pixels.
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

glm::vec4 Texture::pixel(const int x, const int y) const {
    // There is no range check here, so the caller must keep x and y inside the picture.
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

std::shared_ptr<Texture> Texture::solid(const glm::vec4& colour, const int size) {
    auto t = blank("solid", size);
    for (int y = 0; y < t->height; ++y)
        for (int x = 0; x < t->width; ++x) t->setPixel(x, y, colour);
    return t;
}

std::shared_ptr<Texture> Texture::checker(const glm::vec4& a, const glm::vec4& b, const int size, const int cells) {
    auto t = blank("checker", size);
    // 64 pixels in 8 cells gives squares of 8. With more cells than pixels the division yields 0,
    // and the outer max keeps the cell size a valid divisor.
    const int cell = std::max(1, t->width / std::max(cells, 1));
    for (int y = 0; y < t->height; ++y)
        for (int x = 0; x < t->width; ++x) t->setPixel(x, y, ((x / cell + y / cell) % 2) ? b : a);
    return t;
}

std::shared_ptr<Texture> Texture::noise(const glm::vec4& a, const glm::vec4& b, const int size,
                                        const std::uint32_t seed, const float scale) {
    auto t = blank("noise", size);
    const int period = std::max(1, static_cast<int>(scale));
    for (int y = 0; y < t->height; ++y)
        for (int x = 0; x < t->width; ++x) {
            const float u = static_cast<float>(x) / t->width * period, v = static_cast<float>(y) / t->height * period;
            // Two octaves: broad patches and fine grain.
            const float n = 0.65f * tiledNoise(u, v, period, seed) + 0.35f * tiledNoise(u * 4, v * 4, period * 4, seed + 7);
            t->setPixel(x, y, a + (b - a) * n);
        }
    return t;
}

std::shared_ptr<Texture> Texture::stripes(const glm::vec4& base, const glm::vec4& stripe, const int size,
                                          const int count) {
    auto t = blank("stripes", size);
    for (int y = 0; y < t->height; ++y)
        for (int x = 0; x < t->width; ++x) {
            const float u = static_cast<float>(x) / t->width * count;
            // Two whole sine waves fit the height, so the bent stripes line up where the picture
            // repeats vertically.
            const float wobble = 0.15f * std::sin(static_cast<float>(y) / t->height * 6.2831853f * 2.0f);
            const float f = u + wobble - std::floor(u + wobble);
            t->setPixel(x, y, f < 0.3f ? stripe : base);
        }
    return t;
}

std::shared_ptr<Texture> Texture::spots(const glm::vec4& base, const glm::vec4& spot, const int size,
                                        const std::uint32_t seed) {
    auto t = blank("spots", size);
    const int cells = 6;
    const float cell = static_cast<float>(t->width) / cells;
    for (int y = 0; y < t->height; ++y)
        for (int x = 0; x < t->width; ++x) {
            const int cx = static_cast<int>(x / cell), cy = static_cast<int>(y / cell);
            // The centre lies between 0.3 and 0.7 of the cell and the radius is 0.28, so a spot
            // reaches at most from 0.02 to 0.98. That is why each pixel needs to look only at its
            // own cell.
            const float px = (cx + 0.3f + 0.4f * latticeValue(cx, cy, seed)) * cell;
            const float py = (cy + 0.3f + 0.4f * latticeValue(cy, cx, seed + 3)) * cell;
            const float d = std::hypot(x - px, y - py) / cell;
            t->setPixel(x, y, d < 0.28f ? spot : base);
        }
    return t;
}

std::shared_ptr<Texture> Texture::target(const int width, const int height, std::string name) {
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    t->width = width;
    t->height = height;
    t->renderTarget = true;
    t->repeat = false;
    return t;
}

}  // namespace apex
