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

// How the ground is painted over its grass (`TerrainRenderer::color`): dirt in patches,
// rock where it is steep, snow above a height. Colours are display colours, as materials'.
// A world's file writes them once, on its terrain recipe, which hands them to the renderer.
struct GroundLayers {
    glm::vec3 dirt{0.55f, 0.45f, 0.31f};
    glm::vec3 rock{0.50f, 0.48f, 0.45f};
    glm::vec3 snow{0.93f, 0.95f, 0.99f};
    float rockSlope = 0.8f;     // rock where the ground's normal points up less than this (about 37 degrees)
    float snowLine = 1e6f;      // snow above this height
    float snowBlend = 1.5f;     // over this many units either side of the line
    float dirtAmount = 0.7f;    // 0: no dirt patches
};

// The layers' fields, for the component a world's file writes them on.
inline void describeGroundLayers(FieldList& l, GroundLayers& g) {
    l.add("dirt", g.dirt);
    l.add("rock", g.rock);
    l.add("snow", g.snow);
    l.add("rockSlope", g.rockSlope);
    l.add("snowLine", g.snowLine);
    l.add("snowBlend", g.snowBlend);
    l.add("dirtAmount", g.dirtAmount);
}

class TerrainRenderer : public Component {
public:
    std::shared_ptr<const TerrainData> data;
    TextureRef groundTexture;       // empty: plain colour
    glm::vec3 color{1.0f};          // the grass; multiplies the texture
    GroundLayers layers;            // set by the terrain recipe (or by code), not in files
    // Grass tufts and bushes per square unit, on the grass only (not on dirt, rock, snow or
    // under water); drawn near the camera.
    float grassDensity = 0.0f;
    float bushDensity = 0.0f;
    glm::vec3 bushColor{0.22f, 0.40f, 0.16f};
    float textureTile = 8.0f;       // world units covered by one repeat of the texture
    bool castShadows = true;
    // Bump after editing the heights so the renderer rebuilds its meshes.
    unsigned version = 1;

    void describe(FieldList& f) override {
        f.add("color", color);
        f.add("grassDensity", grassDensity);
        f.add("bushDensity", bushDensity);
        f.add("bushColor", bushColor);
        f.add("textureTile", textureTile);
        f.add("castShadows", castShadows);
    }

    void onEnable() override;
    void onDisable() override;

private:
    RegistrySlot slot_;
};

}  // namespace apex
