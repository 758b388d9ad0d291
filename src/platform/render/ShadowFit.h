#pragma once
// Where the sun's shadow maps lie: boxes along the light, one around the stretch of world
// in front of the camera and one around the camera's focus, kept steady as the camera
// moves (their centres snap to whole steps of texels, so shadow edges do not crawl and the
// maps of what never moves can be kept from frame to frame).

#include <glm/glm.hpp>

namespace apex {

struct ShadowBox {
    glm::mat4 viewProjection{1.0f};  // world -> light clip space
    float texelWorldSize = 0.0f;     // world units per shadow-map texel
};

// cameraViewProjection must use the camera's own near plane and `shadowDistance` as its far
// plane. Shadows fall only between `heights.x` and `heights.y` (the ground and what stands on
// it): the part of the view above and below is left out, so the texels go where shadows are.
// The centre moves in steps of `snapTexels` texels (at least one).
ShadowBox fitShadowBox(const glm::mat4& cameraViewProjection, const glm::vec3& lightDirection, int mapSize,
                       glm::vec2 heights = {-1e6f, 1e6f}, float snapTexels = 1.0f);

// A square box `size` units across, centred (in steps of `snapTexels` texels) on `focus`,
// reaching `behind` units toward the sun and `beyond` units past the focus.
ShadowBox fitFocusBox(const glm::vec3& focus, const glm::vec3& lightDirection, float size, int mapSize,
                      float snapTexels = 1.0f, float behind = 100.0f, float beyond = 40.0f);

}  // namespace apex
