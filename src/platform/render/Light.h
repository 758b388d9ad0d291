#pragma once
// The sun: a directional light shining along its object's -Z axis. The first live light
// lights the world; when it casts shadows one shadow map covers the ground in front of
// the main camera.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/render/RegistrySlot.h"

namespace apex {

class Light : public Component {
public:
    glm::vec3 color{1.0f, 0.96f, 0.9f};
    float intensity = 1.0f;
    bool castShadows = true;
    float shadowStrength = 0.75f;  // 1: shadowed ground gets only ambient light

    void describe(FieldList& f) override {
        f.add("color", color);
        f.add("intensity", intensity);
        f.add("castShadows", castShadows);
        f.add("shadowStrength", shadowStrength);
    }

    void onEnable() override;
    void onDisable() override;

    glm::vec3 direction() const;  // unit vector the light travels along
    void setDirection(const glm::vec3& travel);

    // The light that lights the world now, or null (ambient light only).
    static Light* sun();

private:
    RegistrySlot slot_;
};

}  // namespace apex
