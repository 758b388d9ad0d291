/*
 * Turns a grid of heights into chunks, each holding three meshes of rising coarseness, a plain
 * copy for shadows and the height error of the coarser levels. buildTerrainChunks() walks the grid
 * and calls gridMesh() for the triangles and skippedHeight() for the errors. These two must agree
 * on sample steps and cell diagonals, or the errors would describe other triangles than those
 * drawn. The merge functions join the finished chunks into single meshes, and terrainDetailFor()
 * later weighs the stored errors against distance to pick a level.
 */
#include "platform/render/TerrainMesher.h"

#include <algorithm>
#include <cmath>

namespace apex {
namespace {

glm::vec3 samplePosition(const TerrainData& d, const int x, const int z) {
    return {d.origin.x + x * d.spacing, d.origin.y + d.heightAtSample(x, z), d.origin.z + z * d.spacing};
}

// The slope comes from the samples on either side, or from one side at the grid's border.
// Neighbours are read at full detail and across chunk borders, so chunks meeting at a sample get
// the same normal. Heights 1 and 3 either side at spacing 1 give a slope of 2 / 2 = 1 and a normal
// along (-1, 1, 0). Each axis needs two samples, or the divisor is 0.
glm::vec3 sampleNormal(const TerrainData& d, const int x, const int z) {
    const int x0 = std::max(x - 1, 0), x1 = std::min(x + 1, d.samplesX - 1);
    const int z0 = std::max(z - 1, 0), z1 = std::min(z + 1, d.samplesZ - 1);
    const float dx = (d.heightAtSample(x1, z) - d.heightAtSample(x0, z)) / ((x1 - x0) * d.spacing);
    const float dz = (d.heightAtSample(x, z1) - d.heightAtSample(x, z0)) / ((z1 - z0) * d.spacing);
    return glm::normalize(glm::vec3(-dx, 1.0f, -dz));
}

// Samples x0..x1, z0..z1 every `step` (the last row and column always included).
Mesh gridMesh(const TerrainData& d, const int x0, const int x1, const int z0, const int z1, const int step,
              const bool skirt) {
    // The far edge is appended apart from the loop, so a range the step does not divide ends in a
    // narrower cell: 0 to 10 by 4 gives 0, 4, 8, 10.
    std::vector<int> xs, zs;
    for (int x = x0; x < x1; x += step) xs.push_back(x);
    xs.push_back(x1);
    for (int z = z0; z < z1; z += step) zs.push_back(z);
    zs.push_back(z1);
    Mesh m;
    m.shape = PrimitiveShape::Custom;
    m.name = "Terrain";
    for (const int z : zs)
        for (const int x : xs) {
            Vertex v;
            v.position = samplePosition(d, x, z);
            v.normal = sampleNormal(d, x, z);
            v.uv = {static_cast<float>(x) / (d.samplesX - 1), static_cast<float>(z) / (d.samplesZ - 1)};
            m.vertices.push_back(v);
        }
    const auto row = static_cast<std::uint32_t>(xs.size());
    for (std::uint32_t j = 0; j + 1 < zs.size(); ++j)
        for (std::uint32_t i = 0; i + 1 < row; ++i) {
            const std::uint32_t a = j * row + i;
            // Both triangles face up and share the diagonal from a to a + row + 1; skippedHeight()
            // relies on that split.
            m.indices.insert(m.indices.end(), {a, a + row, a + row + 1, a, a + row + 1, a + 1});
        }
    if (!skirt) {
        m.computeBounds();
        return m;
    }
    // The skirt: the border ring of vertices again, lowered, joined to the border.
    std::vector<std::uint32_t> ring;
    // Each loop stops short of the corner that the next one starts with, so no corner appears
    // twice. A grid of 3 by 3 vertices gives 0, 1, 2, 5, 8, 7, 6, 3.
    const auto cols = static_cast<std::uint32_t>(xs.size()), rows = static_cast<std::uint32_t>(zs.size());
    for (std::uint32_t i = 0; i + 1 < cols; ++i) ring.push_back(i);                         // z0 edge, +x
    for (std::uint32_t j = 0; j + 1 < rows; ++j) ring.push_back(j * cols + cols - 1);       // x1 edge, +z
    for (std::uint32_t i = cols - 1; i > 0; --i) ring.push_back((rows - 1) * cols + i);     // z1 edge, -x
    for (std::uint32_t j = rows - 1; j > 0; --j) ring.push_back(j * cols);                  // x0 edge, -z
    // The skirt hangs as deep as one cell of this level is wide, so coarser levels, which can miss
    // more height, get deeper skirts.
    const float drop = d.spacing * static_cast<float>(step);
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (const std::uint32_t v : ring) {
        // The lowered copy keeps the border vertex's normal and uv, so the skirt is shaded like
        // the ground it hangs from.
        Vertex low = m.vertices[v];
        low.position.y -= drop;
        m.vertices.push_back(low);
    }
    const auto n = static_cast<std::uint32_t>(ring.size());
    for (std::uint32_t k = 0; k < n; ++k) {
        // The modulo joins the last ring vertex back to the first and closes the skirt.
        const std::uint32_t a = ring[k], b = ring[(k + 1) % n];
        const std::uint32_t la = base + k, lb = base + (k + 1) % n;
        // Wound to face outward, as a cliff seen from beside the chunk.
        m.indices.insert(m.indices.end(), {a, lb, la, a, b, lb});
    }
    m.computeBounds();
    return m;
}

// The same sample steps as gridMesh, each coarse cell split along the same diagonal.
float skippedHeight(const TerrainData& d, const int x0, const int x1, const int z0, const int z1, const int step) {
    float worst = 0.0f;
    for (int za = z0; za < z1; za += step)
        for (int xa = x0; xa < x1; xa += step) {
            const int xb = std::min(xa + step, x1), zb = std::min(za + step, z1);
            const float h00 = d.heightAtSample(xa, za), h10 = d.heightAtSample(xb, za);
            const float h01 = d.heightAtSample(xa, zb), h11 = d.heightAtSample(xb, zb);
            for (int z = za; z <= zb; ++z)
                for (int x = xa; x <= xb; ++x) {
                    // xa < x1 and za < z1 hold in the loops, so xb > xa and zb > za and neither
                    // division meets 0.
                    const float u = static_cast<float>(x - xa) / static_cast<float>(xb - xa);
                    const float v = static_cast<float>(z - za) / static_cast<float>(zb - za);
                    // u <= v is the triangle h00, h01, h11, the other is h00, h10, h11. With h11 =
                    // 4 and the other corners 0, the middle (u = v = 0.5) lies at 2, so a sample
                    // of 3 there counts as a gap of 1.
                    const float flat = u <= v ? h00 + v * (h01 - h00) + u * (h11 - h01)
                                              : h00 + u * (h10 - h00) + v * (h11 - h10);
                    worst = std::max(worst, std::abs(d.heightAtSample(x, z) - flat));
                }
        }
    return worst;
}

}  // namespace

Mesh mergeShadowCopies(const std::vector<TerrainChunk>& chunks) {
    Mesh m;
    m.name = "TerrainShadow";
    for (const TerrainChunk& c : chunks) {
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        m.vertices.insert(m.vertices.end(), c.shadow.vertices.begin(), c.shadow.vertices.end());
        // Indices count from their own chunk's first vertex and are shifted to its place in the
        // merged list: after a first chunk of 81 vertices, index 0 of the second becomes 81.
        for (const std::uint32_t i : c.shadow.indices) m.indices.push_back(base + i);
    }
    m.computeBounds();
    return m;
}

// Indices stay in the chunks' own level meshes and count from 0, so a draw from this list has to
// add the matching levelBase entry. The order of the loops, chunk outside and level inside, is
// what makes chunk * 3 + level find it.
Mesh mergeLevelVertices(const std::vector<TerrainChunk>& chunks, std::vector<std::uint32_t>& levelBase) {
    Mesh m;
    m.name = "TerrainLevels";
    levelBase.clear();
    for (const TerrainChunk& c : chunks)
        for (const Mesh& level : c.levels) {
            levelBase.push_back(static_cast<std::uint32_t>(m.vertices.size()));
            m.vertices.insert(m.vertices.end(), level.vertices.begin(), level.vertices.end());
        }
    m.computeBounds();
    return m;
}

int terrainDetailFor(const TerrainChunk& chunk, const float distance, const float pixelsPerUnit) {
    // Half a pixel of missing bump is never seen.
    constexpr float kPixels = 0.5f;
    // A tenth of a millimetre is rounding on a flat slope, not a bump: even the ground
    // under the camera goes coarse then.
    constexpr float kFlat = 1e-4f;
    // Tried from the coarsest down, so the first level that passes is the cheapest. The test is
    // error * pixelsPerUnit / distance <= kPixels multiplied out, which avoids dividing by a
    // distance of 0. An error of 0.02 at 1000 pixels per unit passes from 40 units on.
    for (int level = 2; level > 0; --level)
        if (chunk.error[level] <= kFlat || chunk.error[level] * pixelsPerUnit <= kPixels * distance) return level;
    return 0;
}

std::vector<TerrainChunk> buildTerrainChunks(const TerrainData& data, const int chunkCells) {
    std::vector<TerrainChunk> chunks;
    // Fewer than two samples on an axis make no cell, and too few heights would be read past their
    // end; both give an empty list. The cast makes the product a size_t, so it cannot overflow an
    // int.
    if (data.samplesX < 2 || data.samplesZ < 2 || data.heights.size() < static_cast<std::size_t>(data.samplesX) * data.samplesZ)
        return chunks;
    const int cells = std::max(chunkCells, 1);
    for (int z0 = 0; z0 < data.samplesZ - 1; z0 += cells)
        for (int x0 = 0; x0 < data.samplesX - 1; x0 += cells) {
            // Neighbouring chunks share their border samples: 41 samples with 32 cells give chunks
            // over 0 to 32 and 32 to 40.
            const int x1 = std::min(x0 + cells, data.samplesX - 1);
            const int z1 = std::min(z0 + cells, data.samplesZ - 1);
            TerrainChunk c;
            for (int level = 0; level < 3; ++level) {
                const int step = 1 << level;
                // Rounds up as gridMesh() does for its narrower last cell, and must stay in step
                // with it: 10 cells by 4 make 3 columns, and 3 by 3 cells take 54 indices.
                c.gridIndexCount[level] = static_cast<std::uint32_t>(6 * ((x1 - x0 + step - 1) / step) * ((z1 - z0 + step - 1) / step));
                c.levels[level] = gridMesh(data, x0, x1, z0, z1, 1 << level, true);
            }
            c.column = x0 / cells;
            c.row = z0 / cells;
            c.shadow = gridMesh(data, x0, x1, z0, z1, 4, false);
            for (int level = 1; level < 3; ++level) c.error[level] = skippedHeight(data, x0, x1, z0, z1, 1 << level);
            c.centre = c.levels[0].boundsCentre();
            c.radius = c.levels[0].boundsRadius();
            chunks.push_back(std::move(c));
        }
    return chunks;
}

}  // namespace apex
