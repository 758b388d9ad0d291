#include "content/SceneAir.h"

#include <algorithm>

#include "platform/render/RenderSettings.h"

namespace apex::content {

void SceneAir::awake() {
    RenderSettings& air = RenderSettings::current();
    air.fog = fog;
    air.fogStart = std::max(0.0f, fogStart);
    // Fog that ends before it starts would cover everything at once.
    air.fogEnd = std::max(air.fogStart + 1.0f, fogEnd);
}

}  // namespace apex::content
