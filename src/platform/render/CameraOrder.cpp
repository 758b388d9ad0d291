/*
 * Picks at most one full-screen camera and puts it first, so that the corner cameras, sorted by
 * depth, draw over it.
 */
#include "platform/render/CameraOrder.h"

#include <algorithm>

#include "platform/render/Camera.h"

namespace apex {

std::vector<Camera*> camerasToDraw(const std::vector<Camera*>& live, const Camera* mainCamera) {
    Camera* full = nullptr;
    std::vector<Camera*> corners;
    for (Camera* c : live) {
        if (c->targetTexture) continue;  // drawn into its picture before the screen
        if (!c->coversWholeScreen()) {
            corners.push_back(c);
            continue;
        }
        // With a live main camera no other full-screen camera is taken, even when the main one
        // covers only a corner.
        if (c == mainCamera) full = c;
        else if (!mainCamera && (!full || c->depth > full->depth)) full = c;
    }
    std::stable_sort(corners.begin(), corners.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    std::vector<Camera*> out;
    if (full) out.push_back(full);
    out.insert(out.end(), corners.begin(), corners.end());
    return out;
}

}  // namespace apex
