#pragma once
// Hangs the Canvas on its object in the world (a health bar over an animal): each frame
// the canvas covers the spot its object shows at through the camera that fills the
// screen, `worldSize` units across, so it faces the camera and shrinks with distance.
// It is not drawn behind the camera, behind a hill, or when smaller than `minPixels`.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace apex {

class Camera;
struct TerrainData;

class WorldCanvas final : public Component {
public:
    glm::vec2 worldSize{1.2f, 0.2f};  // world units, width and height
    float minPixels = 12.0f;          // narrower than this it is not worth drawing

    void describe(FieldList& fields) override;
    void awake() override;
    void lateUpdate() override;

    // Whether the ground hides `point` from `eye` (sampled along the line of sight).
    static bool hiddenByGround(const glm::vec3& eye, const glm::vec3& point, const TerrainData& ground);
};

}  // namespace apex
