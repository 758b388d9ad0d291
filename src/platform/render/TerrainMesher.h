#pragma once
// Cuts a heightfield into square chunks of triangles, so the renderer can skip the ground
// behind the camera, at three levels of detail (every sample, every second, every fourth)
// for near, middle and far ground; the coarsest also serves the sun's shadow map. Each
// chunk hangs a short skirt below its edges so neighbours at different detail leave no
// cracks to see the sky through.

#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/TerrainData.h"
#include "platform/render/Mesh.h"

namespace apex {

struct TerrainChunk {
    Mesh levels[3];
    Mesh shadow;  // every fourth sample, no skirt: only the sun sees it
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
};

std::vector<TerrainChunk> buildTerrainChunks(const TerrainData& data, int chunkCells = 32);

}  // namespace apex
