/*
 * Lays a ribbon mesh over the active terrain along a line of points. At the start the line is
 * resampled into closely spaced centres, which are cut into runs, and a run becomes one child
 * object with its own mesh. Heights and normals are sampled once while building, so the terrain
 * must exist by then and later changes to it or to the points don't move the strip.
 */
#include "content/Trail.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/physics/Terrain.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace apex::content {

std::vector<glm::vec2> Trail::resample(const std::vector<glm::vec2>& line, const float step) {
    std::vector<glm::vec2> out;
    if (line.empty() || step <= 0.0f) return out;
    out.push_back(line.front());
    for (std::size_t i = 1; i < line.size(); ++i) {
        const glm::vec2 a = line[i - 1], b = line[i];
        const float length = glm::length(b - a);
        // Rounding up keeps the gaps no longer than step while every given point stays in: 5 m at
        // a step of 2 becomes 3 gaps of 1.67 m. A repeated point still adds one entry.
        const int steps = std::max(1, static_cast<int>(std::ceil(length / step)));
        for (int s = 1; s <= steps; ++s) out.push_back(glm::mix(a, b, static_cast<float>(s) / static_cast<float>(steps)));
    }
    return out;
}

void Trail::start() {
    const Terrain* ground = Terrain::active();
    if (!ground) {
        logDebug(gameObject().path() + " is a path with no ground to lie on.");
        return;
    }
    const std::vector<glm::vec2> centres = resample(points, kStep);
    if (centres.size() < 2) return;
    int index = 0;
    // Neighbouring pieces share a cross-section, so no gap opens between them: 50 centres give
    // 0-24, 24-48 and 48-49.
    for (std::size_t from = 0; from + 1 < centres.size(); from += kStepsPerPiece)
        buildPiece(*ground, centres, from, std::min(centres.size() - 1, from + kStepsPerPiece), index++);
}

void Trail::buildPiece(const Terrain& ground, const std::vector<glm::vec2>& centres, const std::size_t from,
                       const std::size_t to, const int index) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Trail";
    const float half = width * 0.5f;
    for (std::size_t i = from; i <= to; ++i) {
        // Neighbours come from the whole path, not just this piece, so both pieces meeting at a
        // cross-section turn it the same way. The path's two ends use themselves in place of the
        // missing neighbour.
        const glm::vec2 before = centres[i == 0 ? 0 : i - 1];
        const glm::vec2 after = centres[std::min(i + 1, centres.size() - 1)];
        glm::vec2 along = after - before;
        // Repeated points can leave no direction to normalize; a fixed one stands in.
        along = glm::dot(along, along) > 1e-8f ? glm::normalize(along) : glm::vec2(0.0f, 1.0f);
        const glm::vec2 side(along.y, -along.x);
        for (const float s : {-half, half}) {
            const glm::vec2 p = centres[i] + side * s;
            const glm::vec3 at(p.x, 0.0f, p.y);
            Vertex v;
            v.position = {p.x, ground.sampleHeight(at) + lift, p.y};
            v.normal = ground.normalAt(at);
            // i counts along the whole path, so the texture runs on across pieces. It advances by
            // one for each path width covered.
            v.uv = {s < 0.0f ? 0.0f : 1.0f, static_cast<float>(i) * kStep / width};
            mesh->vertices.push_back(v);
        }
    }
    // Two triangles per step, turned to face up whichever way the line runs.
    for (std::uint32_t k = 0; k + 1 < static_cast<std::uint32_t>(to - from + 1); ++k) {
        // a and b are the two edges of this cross-section, c and d those of the next.
        const std::uint32_t a = 2 * k, b = a + 1, c = a + 2, d = a + 3;
        const glm::vec3 e1 = mesh->vertices[b].position - mesh->vertices[a].position;
        const glm::vec3 e2 = mesh->vertices[c].position - mesh->vertices[a].position;
        if (glm::cross(e1, e2).y > 0.0f) mesh->indices.insert(mesh->indices.end(), {a, b, c, b, d, c});
        else mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
    }
    mesh->computeBounds();
    static std::shared_ptr<Material> earth;
    // Pieces of one colour share a material, across trails too. Only the last colour is
    // remembered, so a trail of another colour replaces it.
    if (!earth || earth->color != color) earth = Material::make(color, "TrailEarth");
    GameObject& piece = GameObject::create("Piece" + std::to_string(index));
    piece.setParent(&gameObject(), false);
    piece.setStatic(true);
    auto& renderer = piece.addComponent<MeshRenderer>(MeshRef(mesh), earth);
    renderer.castShadows = false;
}

}  // namespace apex::content
