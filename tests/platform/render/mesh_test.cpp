// Primitive meshes and terrain chunks: closed, facing outward, the sizes asked for, shared.

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/physics/TerrainData.h"
#include "platform/render/Mesh.h"
#include "platform/render/TerrainMesher.h"

namespace apex {
namespace {

// The divergence theorem: positive for outward-facing closed meshes, and the volume.
float signedVolume(const Mesh& m) {
    float v = 0.0f;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const glm::vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                        c = m.vertices[m.indices[i + 2]].position;
        v += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    return v;
}

TEST(Primitives, AreClosedOutwardAndTheirSize) {
    const float pi = glm::pi<float>();
    struct Case {
        const char* name;
        MeshRef mesh;
        float volume;     // of the ideal shape
        float tolerance;  // facets cut corners
    } cases[] = {
        {"box", Mesh::box({1, 2, 3}), 6.0f, 1e-4f},
        {"sphere", Mesh::sphere(0.5f), 4.0f / 3.0f * pi * 0.125f, 0.12f},
        {"capsule", Mesh::capsule(0.3f, 1.4f, true), pi * 0.09f * 0.8f + 4.0f / 3.0f * pi * 0.027f, 0.12f},
        {"cylinder", Mesh::cylinder(0.4f, 0.4f, 2.0f), pi * 0.16f * 2.0f, 0.05f},
        {"cone", Mesh::cone(1.0f, 3.0f), pi * 3.0f / 3.0f, 0.05f},
    };
    for (const Case& c : cases) {
        const float v = signedVolume(*c.mesh);
        EXPECT_GT(v, 0.0f) << c.name << " faces inward";
        EXPECT_NEAR(v / c.volume, 1.0f, c.tolerance) << c.name;
    }
    // The capsule lies along Z, 1.4 long.
    const MeshRef body = Mesh::capsule(0.3f, 1.4f, true);
    EXPECT_NEAR(body->boundsMax.z - body->boundsMin.z, 1.4f, 1e-4f);
    EXPECT_NEAR(body->boundsMax.y - body->boundsMin.y, 0.6f, 1e-4f);
}

TEST(Primitives, SameSizesShareOneMeshAndCoarserLevelsHaveFewerTriangles) {
    EXPECT_EQ(Mesh::sphere(0.25f), Mesh::sphere(0.25f));
    EXPECT_NE(Mesh::sphere(0.25f), Mesh::sphere(0.26f));
    const MeshRef leg = Mesh::cylinder(0.07f, 0.08f, 0.75f);
    std::size_t previous = leg->triangleCount();
    for (int level = 1; level <= Mesh::kShadowDetail; ++level) {
        const std::size_t n = leg->atDetail(level).triangleCount();
        EXPECT_LT(n, previous) << "level " << level;
        previous = n;
    }
    // A box has nothing to spare.
    EXPECT_EQ(&Mesh::box({1, 1, 1})->atDetail(2), Mesh::box({1, 1, 1}).get());
}

TEST(Terrain, ChunksCoverTheGridAtThreeDetailsWithSkirts) {
    const auto data = TerrainData::fromFunction(65, 33, 2.0f, {0, 0, 0}, [](float x, float z) { return 0.1f * x + 0.05f * z; });
    const std::vector<TerrainChunk> chunks = buildTerrainChunks(*data, 32);
    ASSERT_EQ(chunks.size(), 2u);  // 64 x 32 cells in chunks of 32
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const TerrainChunk& c : chunks) {
        lo = glm::min(lo, c.levels[0].boundsMin);
        hi = glm::max(hi, c.levels[0].boundsMax);
        EXPECT_GT(c.levels[0].triangleCount(), c.levels[1].triangleCount());
        EXPECT_GT(c.levels[1].triangleCount(), c.levels[2].triangleCount());
        EXPECT_LT(c.shadow.triangleCount(), c.levels[2].triangleCount());  // no skirt
        // 32 x 32 cells, two triangles each, plus the skirt around, listed after the grid.
        EXPECT_EQ(c.levels[0].triangleCount(), 32u * 32u * 2u + 4u * 32u * 2u);
        for (int level = 0; level < 3; ++level) {
            const std::uint32_t cells = 32u >> level;
            EXPECT_EQ(c.gridIndexCount[level], cells * cells * 6u) << "level " << level;
        }
    }
    EXPECT_EQ(chunks[1].column, 1);
    EXPECT_EQ(chunks[1].row, 0);
    EXPECT_FLOAT_EQ(lo.x, -64.0f);
    EXPECT_FLOAT_EQ(hi.x, 64.0f);
    EXPECT_FLOAT_EQ(hi.z, 32.0f);
    // Heights are the grid's; the skirt hangs below the lowest corner.
    EXPECT_NEAR(hi.y, data->sampleHeight(64.0f, 32.0f), 1e-4f);
    EXPECT_LT(lo.y, data->sampleHeight(-64.0f, -32.0f));
    // Normals lean away from the slope (the ground rises toward +x).
    EXPECT_LT(chunks[0].levels[0].vertices[100].normal.x, 0.0f);
}

TEST(Terrain, ChunksGoCoarseWhereTheSkippedBumpsAreUnderAPixel) {
    // A tilted plane loses nothing at any level; ridges on every odd column lose their full
    // height as soon as every second sample is skipped.
    const auto slope = TerrainData::fromFunction(33, 33, 1.0f, {0, 0, 0}, [](float x, float z) { return 0.3f * x - 0.2f * z; });
    const auto ridged = TerrainData::fromFunction(33, 33, 1.0f, {0, 0, 0}, [](float x, float) {
        return static_cast<int>(std::lround(x)) % 2 != 0 ? 0.5f : 0.0f;
    });
    const TerrainChunk flat = buildTerrainChunks(*slope, 32).at(0);
    const TerrainChunk rough = buildTerrainChunks(*ridged, 32).at(0);
    for (int level = 0; level < 3; ++level) {
        EXPECT_NEAR(flat.error[level], 0.0f, 1e-4f) << "level " << level;
        EXPECT_NEAR(rough.error[level], level == 0 ? 0.0f : 0.5f, 1e-4f) << "level " << level;
    }
    const float pixelsPerUnit = 623.5f;
    EXPECT_EQ(terrainDetailFor(flat, 0.0f, pixelsPerUnit), 2);  // even under the camera
    struct Case {
        float distance;
        int level;
    };
    // Half a unit of ridge is half a pixel at 623.5 units.
    for (const Case c : {Case{0.0f, 0}, Case{100.0f, 0}, Case{600.0f, 0}, Case{650.0f, 2}, Case{5000.0f, 2}})
        EXPECT_EQ(terrainDetailFor(rough, c.distance, pixelsPerUnit), c.level) << c.distance << " units away";
}

}  // namespace
}  // namespace apex
