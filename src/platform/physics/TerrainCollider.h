#pragma once

#include <memory>

#include "platform/physics/Collider.h"
#include "platform/physics/TerrainData.h"

namespace apex {

// The ground as a heightfield. The samples are placed at data->origin plus the object's
// position (rotation and scale of the object are not applied). Rigid bodies and rays
// collide with it; character controllers stand on it by sampling its height, and sphere
// overlaps and triggers never report it.
class TerrainCollider final : public Collider {
public:
    std::shared_ptr<TerrainData> data;

    detail::ShapeDesc shapeDesc() const override {
        return {detail::ShapeType::Terrain, glm::vec3(0.0f), glm::vec3(0.0f), data.get()};
    }
};

}  // namespace apex
