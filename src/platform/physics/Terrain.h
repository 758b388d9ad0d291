#pragma once
// The terrain of a scene, for game code that needs the ground's height: spawners that
// drop animals on the ground, cameras that stay above it. Terrain::active() is the last
// enabled terrain; the renderer reads the same samples.

#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/physics/TerrainData.h"

namespace apex {

class Terrain final : public Component {
public:
    std::shared_ptr<TerrainData> data;

    // The terrain enabled last, or nullptr when the scene has none.
    static Terrain* active();

    // World height of the ground under a world position (its y is ignored).
    float sampleHeight(const glm::vec3& worldPosition) const;
    glm::vec3 normalAt(const glm::vec3& worldPosition) const;
    // Whether a world position lies over the grid.
    bool covers(const glm::vec3& worldPosition) const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace apex
