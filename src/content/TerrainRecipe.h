#pragma once
// The ground of a world, written as data: a grid of samples from a height map file
// (heightMap, a PGM picture under content/, scaled to heightScale metres) or rolling hills, with
// rock cliffs raised, flat pads (camps, arenas, start points) and lake basins carved out. Each lake is also a
// water rectangle: a surface drawn over the basin and a trigger volume tagged "Swim"; a
// frozen lake is a flat sheet of ice instead, drawn over level ground.
// The ground layers (dirt patches, rock on the steep, snow above a line) are written here
// and nowhere else; the renderer draws the ones its recipe hands it.
//
// On waking it builds the heights and gives its object the Terrain, TerrainCollider and
// TerrainRenderer. Declare it before anything that stands on the ground.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/core.h"
#include "platform/render/TerrainRenderer.h"

namespace apex {
struct TerrainData;
}

namespace apex::content {

struct Hill {
    float amplitude = 1.0f;  // metres up and down
    float waveX = 0.1f;      // radians per metre along x
    float waveZ = 0.1f;      // along z
    float phase = 0.0f;
};

struct Pad {
    glm::vec2 centre{0.0f};
    float radius = 10.0f;  // flat out to here
    float blend = 10.0f;   // then back to the hills over this far
    float height = 0.0f;
};

// A rock wall: a ridge along the line from `from` to `to`, `height` metres above the hills,
// flat-topped out to `width` either side of the line and falling away over `face` metres in
// steep faces, too steep for grass (the ground's rock layer shows on them). The ends are
// rounded. Pads and lakes are carved after the cliffs, so a clearing stays level.
struct Cliff {
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
    float height = 10.0f;
    float width = 4.0f;
    float face = 6.0f;
};

struct Lake {
    glm::vec2 centre{0.0f};
    glm::vec2 size{20.0f, 20.0f};  // the water rectangle along x and z
    float depth = 3.0f;            // of the basin's floor below the water
    float waterLevel = -0.5f;
    float shore = 6.0f;            // the basin's slope out to the surrounding ground
    // A frozen lake is a sheet of ice level with its shore that animals walk across: the
    // ground lies flat just under the ice, and there is no water to swim in.
    bool frozen = false;
};

class TerrainRecipe final : public Component {
public:
    static constexpr int kMostSamples = 4097;
    int samples = 129;   // along each side (a height map brings its own)
    float spacing = 4.0f;
    glm::vec3 centre{0.0f};
    std::string heightMap;      // under content/, e.g. "terrain/jungle.pgm"; empty: none
    float heightScale = 50.0f;  // metres from black to white
    std::vector<Hill> hills;
    std::vector<Cliff> cliffs;
    std::vector<Pad> pads;
    std::vector<Lake> lakes;
    GroundLayers layers;
    glm::vec3 color{0.42f, 0.62f, 0.28f};

    void describe(FieldList& f) override;
    void awake() override;

    // The heights alone, without any object (tests and tools).
    std::shared_ptr<TerrainData> buildHeights() const;
    // Metres across along x, once built.
    float size() const;

private:
    std::shared_ptr<TerrainData> built_;
};

}  // namespace apex::content
