#pragma once
// Draws a heightfield (the same grid the physics layer walks on) with a ground texture.
// The grid is read where it lies: the object's transform is not applied, so the drawn
// ground and the collided ground cannot drift apart.

#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/physics/TerrainData.h"
#include "platform/render/RegistrySlot.h"
#include "platform/render/Texture.h"

namespace apex {

class TerrainRenderer : public Component {
public:
    std::shared_ptr<const TerrainData> data;
    TextureRef groundTexture;       // empty: plain colour
    glm::vec3 color{1.0f};          // multiplies the texture
    float textureTile = 8.0f;       // world units covered by one repeat of the texture
    bool castShadows = true;
    // Bump after editing the heights so the renderer rebuilds its meshes.
    unsigned version = 1;

    void describe(FieldList& f) override {
        f.add("color", color);
        f.add("textureTile", textureTile);
        f.add("castShadows", castShadows);
    }

    void onEnable() override;
    void onDisable() override;

private:
    RegistrySlot slot_;
};

}  // namespace apex
