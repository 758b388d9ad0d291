/*
 * Scatters grass and bush cards over a terrain on the CPU and paints the picture they are drawn
 * with. scatterGrass() walks the ground cell by cell, throws random points into each, keeps those
 * that onGrass() and the water rules allow, and appends them to one list in which each cell owns a
 * consecutive run. Both it and makeAtlas() draw from a seeded ScatterDice, so the same input gives
 * the same result, but adding or reordering a draw changes what follows it.
 */
#include "platform/render/GrassScatter.h"

#include <cmath>

#include "platform/render/GroundNoise.h"

namespace apex {
namespace {

struct ScatterDice {
    std::uint32_t s;
    float next() {
        s = 1664525u * s + 1013904223u;
        // The low bits of such a generator repeat soonest, so 8 are dropped; the 24 left fit a
        // float exactly and give a value from 0 up to but not including 1.
        return static_cast<float>(s >> 8) / 16777216.0f;
    }
};

// The terrain shader's layers at a point, without the fine grain: how much grass shows.
bool onGrass(const TerrainData& ground, const GroundLayers& layers, const glm::vec3& p) {
    const glm::vec4 broad = sampleGroundNoise(glm::vec2(p.x, p.z) * kGroundBroadScale);
    const glm::vec3 n = ground.normalAt(p.x, p.z);
    // n.y is 1 on flat ground and falls with steepness; noise shifts it by at most 0.05. With
    // rockSlope 0.7 and noise 0.5, a normal of 0.75 is refused because 0.78 is needed.
    if (n.y + (broad.g - 0.5f) * 0.1f < layers.rockSlope + 0.08f) return false;
    if (broad.r > 0.66f && layers.dirtAmount > 0.3f) return false;
    // With snowLine 100 and snowBlend 10, noise of 0.5 lets grass grow up to height 90; noise of 0
    // or 1 moves that to 100 or 80.
    return p.y + (broad.b - 0.5f) * layers.snowBlend * 2.0f < layers.snowLine - layers.snowBlend;
}

}  // namespace

GrassField scatterGrass(const TerrainData& ground, const GroundLayers& layers, const float grassDensity,
                        const float bushDensity, const std::vector<DryRule>& water, const float cellSize,
                        const std::uint32_t seed) {
    GrassField field;
    if (ground.samplesX < 2 || ground.samplesZ < 2 || (grassDensity <= 0.0f && bushDensity <= 0.0f)) return field;
    const float size = std::max(cellSize, 1.0f);
    const int columns = static_cast<int>(std::ceil(ground.sizeX() / size));
    const int rows = static_cast<int>(std::ceil(ground.sizeZ() / size));
    ScatterDice random{seed};
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const glm::vec2 lo(ground.origin.x + static_cast<float>(column) * size, ground.origin.z + static_cast<float>(row) * size);
            // The last row and column are cut at the terrain's edge: 20 units in cells of 8 make 3
            // columns, the last 4 wide, and the smaller area lowers its card count to match.
            const glm::vec2 hi = glm::min(lo + size, glm::vec2(ground.origin.x + ground.sizeX(), ground.origin.z + ground.sizeZ()));
            const float area = (hi.x - lo.x) * (hi.y - lo.y);
            GrassCell cell;
            cell.first = static_cast<std::uint32_t>(field.cards.size());
            glm::vec3 low(1e30f), high(-1e30f);
            for (const int kind : {0, 1}) {
                // 64 square units at a density of 0.02 want 1.28 cards: one for certain and a
                // second with a chance of 0.28.
                const float wanted = area * (kind == 0 ? grassDensity : bushDensity);
                // A fractional count is rounded by chance, so sparse bushes still appear.
                const int count = static_cast<int>(wanted) + (random.next() < wanted - std::floor(wanted) ? 1 : 0);
                for (int i = 0; i < count; ++i) {
                    const float x = lo.x + (hi.x - lo.x) * random.next(), z = lo.y + (hi.y - lo.y) * random.next();
                    const float turn = random.next() * 6.2831853f, tint = 0.8f + 0.35f * random.next();
                    const float grow = kind == 0 ? 0.55f + 0.5f * random.next() : 0.9f + 0.8f * random.next();
                    const glm::vec3 p(x, ground.sampleHeight(x, z), z);
                    // Rejection comes after all five draws, so a candidate uses up the same amount
                    // of the random sequence whether it is kept or not.
                    if (!onGrass(ground, layers, p)) continue;
                    bool wet = false;
                    for (const DryRule& w : water)
                        wet = wet || (x >= w.min.x && x <= w.max.x && z >= w.min.y && z <= w.max.y && p.y < w.level + 0.05f);
                    if (wet) continue;
                    field.cards.push_back({glm::vec4(p, grow), glm::vec4(std::cos(turn), std::sin(turn), tint, static_cast<float>(kind))});
                    low = glm::min(low, p);
                    high = glm::max(high, p + glm::vec3(0.0f, grow * 1.2f, 0.0f));
                }
            }
            cell.count = static_cast<std::uint32_t>(field.cards.size()) - cell.first;
            // An empty cell still has the 1e30 starting bounds, so it is dropped before they are
            // used.
            if (cell.count == 0) continue;
            cell.centre = (low + high) * 0.5f;
            // Half the diagonal reaches the box's corners; the extra 1 leaves room for the cards'
            // width, which low and high do not include.
            cell.radius = glm::length(high - low) * 0.5f + 1.0f;
            field.cells.push_back(cell);
        }
    return field;
}

}  // namespace apex

namespace apex {
namespace {

TextureRef makeAtlas() {
    constexpr int h = 128, w = 256;
    auto t = std::make_shared<Texture>();
    t->name = "grass/atlas";
    t->width = w;
    t->height = h;
    t->repeat = false;
    t->rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    ScatterDice random{99};
    const auto put = [&](const int x, const int y, const float shade) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        std::uint8_t* p = &t->rgba[(static_cast<std::size_t>(y) * w + x) * 4];
        const auto v = static_cast<std::uint8_t>(glm::clamp(shade, 0.0f, 1.0f) * 255.0f);
        p[0] = p[1] = p[2] = v;
        p[3] = 255;
    };
    // Blades: tapering, leaning a little, of different heights; row 0 is the top.
    for (int b = 0; b < 14; ++b) {
        const float root = 10.0f + 108.0f * random.next(), lean = (random.next() - 0.5f) * 40.0f;
        const float tall = 60.0f + 66.0f * random.next(), width = 3.0f + 3.0f * random.next();
        const float shade = 0.75f + 0.25f * random.next();
        for (int y = 0; y < static_cast<int>(tall); ++y) {
            const float up = static_cast<float>(y) / tall;
            // The lean grows with the square of the height, so a blade bends: a lean of 20 is 5
            // halfway up and nearly 20 at the tip.
            const float cx = root + lean * up * up, half = width * (1.0f - up) + 0.4f;
            for (int x = static_cast<int>(cx - half); x <= static_cast<int>(cx + half); ++x)
                put(x, h - 1 - y, shade * (0.8f + 0.3f * up));
        }
    }
    // The bush: overlapping leaves in a dome, darker inside.
    for (int l = 0; l < 420; ++l) {
        // The square root spreads leaves evenly over the half disc; a plain random radius would
        // crowd the centre.
        const float a = random.next() * 3.14159f, r = std::sqrt(random.next());
        const float cx = 192.0f + std::cos(a) * r * 58.0f, cy = h - 4.0f - std::sin(a) * r * 110.0f;
        const float size = 4.0f + 5.0f * random.next(), shade = 0.55f + 0.45f * (1.0f - r * 0.5f) * random.next() + 0.15f;
        for (int y = static_cast<int>(cy - size); y <= static_cast<int>(cy + size); ++y)
            for (int x = static_cast<int>(cx - size); x <= static_cast<int>(cx + size); ++x) {
                const float dx = (static_cast<float>(x) - cx) / size, dy = (static_cast<float>(y) - cy) / (size * 0.6f);
                // The x test keeps leaves from spilling into the blades' half.
                if (dx * dx + dy * dy <= 1.0f && x >= 128) put(x, y, shade);
            }
    }
    return t;
}

}  // namespace

const TextureRef& grassAtlasTexture() {
    static const TextureRef atlas = makeAtlas();
    return atlas;
}

}  // namespace apex
