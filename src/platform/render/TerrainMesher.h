#pragma once
// Cuts a heightfield into square chunks of triangles, so the renderer can skip the ground
// behind the camera, at three levels of detail (every sample, every second, every fourth);
// a chunk is drawn at the coarsest level whose missing bumps stay under a pixel on screen,
// so gentle meadows go coarse near the camera and rough hills keep their samples. The
// coarsest also serves the sun's shadow map. Each
// chunk hangs a short skirt below its edges so neighbours at different detail leave no
// cracks to see the sky through.

#include <cstdint>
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
    // The largest height gap, in world units, between each level's triangles and the samples
    // it skips (0 for level 0).
    float error[3] = {0.0f, 0.0f, 0.0f};
    // Each level's indices list the grid's triangles first, then the skirt's: a chunk whose
    // drawn neighbours share its level leaves no crack and can skip the skirt.
    std::uint32_t gridIndexCount[3] = {0, 0, 0};
    int column = 0, row = 0;  // place in the grid of chunks
};

std::vector<TerrainChunk> buildTerrainChunks(const TerrainData& data, int chunkCells = 32);

// Every chunk's shadow copy in one mesh, for the sun to see the ground in one draw.
Mesh mergeShadowCopies(const std::vector<TerrainChunk>& chunks);
// Every chunk's levels in one vertex list, without indices; `levelBase` gets each one's
// first vertex, at chunk * 3 + level.
Mesh mergeLevelVertices(const std::vector<TerrainChunk>& chunks, std::vector<std::uint32_t>& levelBase);

// The detail level to draw a chunk at, `distance` units from the eye, where one unit at
// distance 1 covers `pixelsPerUnit` pixels.
int terrainDetailFor(const TerrainChunk& chunk, float distance, float pixelsPerUnit);

}  // namespace apex
