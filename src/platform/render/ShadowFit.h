#pragma once
// Where the sun's single shadow map lies: a box along the light around the stretch of
// world in front of the camera, kept steady as the camera moves (its centre snaps to whole
// shadow-map texels, so shadow edges do not crawl).

#include <glm/glm.hpp>

namespace apex {

struct ShadowBox {
    glm::mat4 viewProjection{1.0f};  // world -> light clip space
    float texelWorldSize = 0.0f;     // world units per shadow-map texel
};

// cameraViewProjection must use the camera's own near plane and `shadowDistance` as its far
// plane. Shadows fall only between `heights.x` and `heights.y` (the ground and what stands on
// it): the part of the view above and below is left out, so the texels go where shadows are.
ShadowBox fitShadowBox(const glm::mat4& cameraViewProjection, const glm::vec3& lightDirection, int mapSize,
                       glm::vec2 heights = {-1e6f, 1e6f});

}  // namespace apex
