#pragma once
// Soft round specks drawn facing the camera (dust, blood, sparks, snow from a hit): what
// the renderer needs of a particle emitter. The emitter keeps `particles` up to date each
// frame; the renderer draws every live cloud the camera's layers include, all in one
// instanced call per blend mode.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/RegistrySlot.h"

namespace apex {

struct ParticleVertex {
    glm::vec3 position{0.0f};
    float size = 0.1f;  // world units across
    glm::vec4 color{1.0f};
};

class ParticleCloud : public Component {
public:
    // Light adds up (fire, sparks, markers) instead of covering what is behind.
    bool additive = false;
    std::vector<ParticleVertex> particles;

    void onEnable() override;
    void onDisable() override;

private:
    RegistrySlot slot_;
};

}  // namespace apex
