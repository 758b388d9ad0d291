#include "platform/render/ShadowFit.h"

#include <cmath>
#include <iterator>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

namespace apex {

ShadowBox fitShadowBox(const glm::mat4& cameraViewProjection, const glm::vec3& lightDirection, const int mapSize,
                       const glm::vec2 heights, const float snapTexels) {
    const glm::mat4 inv = glm::inverse(cameraViewProjection);
    glm::vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 ndc((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f, 1.0f);
        const glm::vec4 p = inv * ndc;
        corners[i] = glm::vec3(p) / p.w;
    }
    // The slice cut to the height band: corners inside it, and where its edges cross it.
    std::vector<glm::vec3> points;
    for (const glm::vec3& c : corners)
        if (c.y >= heights.x && c.y <= heights.y) points.push_back(c);
    for (int a = 0; a < 8; ++a)
        for (int bit = 1; bit < 8; bit <<= 1) {
            if (a & bit) continue;
            const glm::vec3 p = corners[a], q = corners[a | bit];
            for (const float h : {heights.x, heights.y})
                if ((p.y - h) * (q.y - h) < 0.0f) points.push_back(p + (q - p) * ((h - p.y) / (q.y - p.y)));
        }
    if (points.empty()) points.assign(std::begin(corners), std::end(corners));
    const glm::vec3 l = glm::normalize(lightDirection);
    const glm::vec3 up = std::abs(l.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The sun's view of the slice: the box is the slice's extent across the light, rounded
    // up to whole 8-unit steps so its size, and so its texels, hold still as the camera moves.
    const glm::mat4 view = glm::lookAt(glm::vec3(0.0f), l, up);
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const glm::vec3& c : points) {
        const glm::vec3 v = glm::vec3(view * glm::vec4(c, 1.0f));
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    const float step = 8.0f;
    const float width = std::ceil((hi.x - lo.x) / step) * step, height = std::ceil((hi.y - lo.y) / step) * step;
    const float size = std::max(width, height);
    // Whole texels: the box's corner moves in texel steps, so shadow edges do not crawl.
    const float texel = size / static_cast<float>(mapSize);
    const float snap = texel * std::max(1.0f, std::floor(snapTexels));
    const float cx = std::floor((lo.x + hi.x) * 0.5f / snap) * snap, cy = std::floor((lo.y + hi.y) * 0.5f / snap) * snap;
    // Casters up to `behind` units toward the sun still throw shadows into the box
    // (view space looks down -z: nearer the sun is larger z).
    const float behind = 100.0f;
    // The depth range grows in whole steps as well: a map of what never moves stays valid
    // while the camera drifts.
    const float zNear = std::floor((-hi.z - behind) / step) * step, zFar = std::ceil(-lo.z / step) * step;
    const glm::mat4 proj = glm::ortho(cx - size * 0.5f, cx + size * 0.5f, cy - size * 0.5f, cy + size * 0.5f, zNear, zFar);
    ShadowBox box;
    box.viewProjection = proj * view;
    box.texelWorldSize = texel;
    return box;
}

ShadowBox fitFocusBox(const glm::vec3& focus, const glm::vec3& lightDirection, const float size, const int mapSize,
                      const float snapTexels, const float behind, const float beyond) {
    const glm::vec3 l = glm::normalize(lightDirection);
    const glm::vec3 up = std::abs(l.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 view = glm::lookAt(glm::vec3(0.0f), l, up);
    const glm::vec3 v = glm::vec3(view * glm::vec4(focus, 1.0f));
    const float texel = size / static_cast<float>(mapSize);
    const float snap = texel * std::max(1.0f, std::floor(snapTexels));
    const float cx = std::floor(v.x / snap) * snap, cy = std::floor(v.y / snap) * snap;
    // The depth range moves in whole steps too, so a caster's depth holds still in the map.
    const float cz = std::floor(v.z / snap) * snap;
    const glm::mat4 proj = glm::ortho(cx - size * 0.5f, cx + size * 0.5f, cy - size * 0.5f, cy + size * 0.5f,
                                      -cz - behind, -cz + beyond);
    ShadowBox box;
    box.viewProjection = proj * view;
    box.texelWorldSize = texel;
    return box;
}

}  // namespace apex
