#pragma once
// A heightfield: a grid of heights the physics layer collides with and samples,
// and the renderer draws. Shared (shared_ptr) so both read the same samples.

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace apex {

struct TerrainData {
    int samplesX = 0;       // samples along X
    int samplesZ = 0;       // samples along Z
    float spacing = 1.0f;   // distance between neighbouring samples
    glm::vec3 origin{0.0f}; // world position of sample (0, 0); heights are added to origin.y
    std::vector<float> heights;  // samplesX * samplesZ, row by row along X: heights[z * samplesX + x]

    float sizeX() const { return (samplesX - 1) * spacing; }
    float sizeZ() const { return (samplesZ - 1) * spacing; }
    float heightAtSample(const int x, const int z) const { return heights[static_cast<std::size_t>(z) * samplesX + x]; }

    // World height under (x, z), bilinear between samples; outside the grid the edge is used.
    float sampleHeight(const float worldX, const float worldZ) const {
        if (samplesX < 2 || samplesZ < 2 || heights.size() < static_cast<std::size_t>(samplesX) * samplesZ)
            return origin.y;
        // Written so that a NaN lands on the first sample and an infinity on the edge: a
        // position gone bad must never become an index outside the grid.
        const auto onGrid = [](const float f, const int samples) {
            const float last = static_cast<float>(samples - 1);
            return f > 0.0f ? (f < last ? f : last) : 0.0f;
        };
        const float fx = onGrid((worldX - origin.x) / spacing, samplesX);
        const float fz = onGrid((worldZ - origin.z) / spacing, samplesZ);
        const int x0 = glm::min(static_cast<int>(fx), samplesX - 2);
        const int z0 = glm::min(static_cast<int>(fz), samplesZ - 2);
        const float tx = fx - x0;
        const float tz = fz - z0;
        const float h00 = heightAtSample(x0, z0);
        const float h10 = heightAtSample(x0 + 1, z0);
        const float h01 = heightAtSample(x0, z0 + 1);
        const float h11 = heightAtSample(x0 + 1, z0 + 1);
        return origin.y + glm::mix(glm::mix(h00, h10, tx), glm::mix(h01, h11, tx), tz);
    }

    // Surface normal from the central differences of the bilinear surface.
    glm::vec3 normalAt(const float worldX, const float worldZ) const {
        const float e = spacing * 0.5f;
        const float hx = sampleHeight(worldX + e, worldZ) - sampleHeight(worldX - e, worldZ);
        const float hz = sampleHeight(worldX, worldZ + e) - sampleHeight(worldX, worldZ - e);
        return glm::normalize(glm::vec3(-hx, 2.0f * e, -hz));
    }

    // A grid centred on `centre` (x and z) whose heights come from f(worldX, worldZ).
    static std::shared_ptr<TerrainData> fromFunction(const int samplesX, const int samplesZ, const float spacing,
                                                     const glm::vec3& centre,
                                                     const std::function<float(float, float)>& f) {
        auto t = std::make_shared<TerrainData>();
        t->samplesX = samplesX;
        t->samplesZ = samplesZ;
        t->spacing = spacing;
        t->origin = {centre.x - (samplesX - 1) * spacing * 0.5f, centre.y, centre.z - (samplesZ - 1) * spacing * 0.5f};
        t->heights.resize(static_cast<std::size_t>(samplesX) * samplesZ);
        for (int z = 0; z < samplesZ; ++z)
            for (int x = 0; x < samplesX; ++x)
                t->heights[static_cast<std::size_t>(z) * samplesX + x] =
                    f(t->origin.x + x * spacing, t->origin.z + z * spacing);
        return t;
    }
};

}  // namespace apex
