#include "platform/kit/WorldCanvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Terrain.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace apex {

void WorldCanvas::describe(FieldList& fields) {
    fields.add("worldSize", worldSize);
    fields.add("minPixels", minPixels);
}

void WorldCanvas::awake() {
    if (Canvas* c = gameObject().getComponent<Canvas>()) {
        c->worldSpace = true;
        c->hiddenInWorld = true;
    }
}

bool WorldCanvas::hiddenByGround(const glm::vec3& eye, const glm::vec3& point, const TerrainData& ground) {
    // A sample every metre or so, the last ones short of the point: the bar floats above
    // the animal, and the ground right under it must not hide it.
    const float length = glm::length(point - eye);
    const int steps = std::clamp(static_cast<int>(length), 4, 64);
    for (int i = 1; i < steps; ++i) {
        const glm::vec3 p = glm::mix(eye, point, static_cast<float>(i) / static_cast<float>(steps));
        if (ground.sampleHeight(p.x, p.z) > p.y + 0.05f) return true;
    }
    return false;
}

void WorldCanvas::lateUpdate() {
    Canvas* canvas = gameObject().getComponent<Canvas>();
    if (!canvas) return;
    canvas->worldSpace = true;
    // A bar switched off (an animal at rest keeps its bar hidden) is not placed: it shows
    // from the first frame it is switched on again.
    if (!canvas->enabled()) {
        canvas->hiddenInWorld = true;
        return;
    }
    const Camera* cam = Camera::screenCamera();
    if (!cam) {
        canvas->hiddenInWorld = true;
        return;
    }
    const glm::vec3 at = transform().position();
    const glm::vec3 screen = cam->worldToScreenPoint(at);
    const glm::ivec4 r = cam->pixelRect();
    const float perUnit = cam->orthographic
                              ? static_cast<float>(r.w) / (2.0f * cam->orthographicSize)
                              : static_cast<float>(r.w) / (2.0f * std::tan(glm::radians(cam->fieldOfView) * 0.5f)) /
                                    std::max(screen.z, 1e-3f);
    const float width = worldSize.x * perUnit, height = worldSize.y * perUnit;
    bool hidden = screen.z <= cam->nearClipPlane || width < minPixels;
    if (!hidden)
        if (const Terrain* t = Terrain::active(); t && t->data)
            hidden = hiddenByGround(cam->transform().position(), at, *t->data);
    canvas->hiddenInWorld = hidden;
    canvas->worldRect = {screen.x - width * 0.5f, screen.y - height * 0.5f, width, height};
}

}  // namespace apex
