#pragma once
// Where grass tufts and bushes stand on a heightfield: scattered once per terrain, in square
// cells the renderer picks near the camera. Only on grass: not where the ground's layers
// show dirt, rock or snow, and not under water. Plain CPU work, tested headless.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/TerrainData.h"
#include "platform/render/TerrainRenderer.h"
#include "platform/render/Texture.h"

namespace apex {

// One card cluster as the GPU takes it.
struct GrassCard {
    glm::vec4 place;  // x, y (on the ground), z, size
    glm::vec4 look;   // cos and sin of its turn, tint, atlas column (0 grass, 1 bush)
};

struct GrassCell {
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
    std::uint32_t first = 0, count = 0;  // into cards
};

struct GrassField {
    std::vector<GrassCard> cards;
    std::vector<GrassCell> cells;
};

// A water surface's rectangle and level: nothing grows where the ground is below it.
struct DryRule {
    glm::vec2 min{0.0f}, max{0.0f};
    float level = 0.0f;
};

GrassField scatterGrass(const TerrainData& ground, const GroundLayers& layers, float grassDensity, float bushDensity,
                        const std::vector<DryRule>& water, float cellSize = 8.0f, std::uint32_t seed = 7);

}  // namespace apex

namespace apex {
// The cards' picture: grass blades on the left half, a leafy bush on the right; white
// shades the colour each is painted with, alpha cuts the shape.
const TextureRef& grassAtlasTexture();
}  // namespace apex
