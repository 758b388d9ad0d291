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
    glm::vec3 fogColor{0.53f, 0.72f, 0.92f};
    float fogStart = 60.0f;
    float fogEnd = 250.0f;
    bool shadows = true;           // the player's switch; a light must also cast shadows
    float shadowDistance = 100.0f; // how far in front of the camera shadows reach
    int shadowMapSize = 1024;

    void reset();
    void sceneUnloaded() override { reset(); }
};

}  // namespace apex
