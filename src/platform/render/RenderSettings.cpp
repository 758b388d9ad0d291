/*
 * Puts the scene look back to its defaults, at construction and after each scene unload, so
 * nothing carries over.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/Settings.h"

namespace apex {

void RenderSettings::reset() {
    ambientColor = {0.55f, 0.65f, 0.80f};
    ambientIntensity = 0.6f;
    fog = false;
    fogColor = {0.53f, 0.72f, 0.92f};
    fogStart = 60.0f;
    fogEnd = 250.0f;
    cloudCover = 0.45f;
    cloudColor = {1.0f, 0.98f, 0.96f};
    exposure = 1.0f;
    focusShadowSize = 40.0f;
    wideShadows = true;
    // The shadow values are looked up again at every reset, with these fallbacks.
    shadows = Settings::getBool("render.shadows", true);
    shadowDistance = static_cast<float>(Settings::getFloat("render.shadow_distance", 100.0));
    shadowMapSize = static_cast<int>(Settings::getInt("render.shadow_map_size", 1024));
}

}  // namespace apex
