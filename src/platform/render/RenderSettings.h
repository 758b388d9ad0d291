#pragma once
// The look of the loaded scene's air: ambient light, distance fog, shadow switches.
// Each scene starts from the defaults; `render.shadows` in the settings turns shadows off
// for slow machines.

#include <glm/glm.hpp>

#include "platform/core/Engine.h"

namespace apex {

class RenderSettings final : public EngineSystem {
public:
    RenderSettings() { reset(); }
    static RenderSettings& of(Engine& engine) { return engine.system<RenderSettings>(); }
    static RenderSettings& current() { return of(Engine::current()); }

    glm::vec3 ambientColor{0.55f, 0.65f, 0.80f};
    float ambientIntensity = 0.6f;
    bool fog = false;
    // The haze takes the colour of the sky's horizon under a camera that draws the sky;
    // fogColor serves a camera that clears to a plain colour.
    glm::vec3 fogColor{0.53f, 0.72f, 0.92f};
    float fogStart = 60.0f;
    float fogEnd = 250.0f;
    float cloudCover = 0.45f;      // 0: a clear sky, 1: overcast
    glm::vec3 cloudColor{1.0f, 0.98f, 0.96f};
    float exposure = 1.0f;         // light into the tone curve
    bool shadows = true;           // the player's switch; a light must also cast shadows
    float shadowDistance = 100.0f; // how far in front of the camera shadows reach
    int shadowMapSize = 1024;      // texels across each of the sun's two maps
    float focusShadowSize = 40.0f; // units across the sharp map around the camera's focus
    bool wideShadows = true;       // false: only the sharp map (a small stage needs no more)

    void reset();
    void sceneUnloaded() override { reset(); }
};

}  // namespace apex
