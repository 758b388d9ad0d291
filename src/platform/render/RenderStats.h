#pragma once
// What the last drawn frame cost: read by the benchmark scene and the debug overlay.

#include <chrono>
#include <cstddef>

#include "platform/core/Engine.h"

namespace apex {

class RenderStats final : public EngineSystem {
public:
    static RenderStats& of(Engine& engine) { return engine.system<RenderStats>(); }

    int drawCalls = 0;            // every draw call of the frame, shadow pass and UI included
    int shadowDrawCalls = 0;
    std::size_t objectsDrawn = 0; // mesh renderers that reached the screen
    std::size_t triangles = 0;        // drawn by the cameras
    std::size_t shadowTriangles = 0;  // drawn into the sun's maps this frame
    std::size_t keptShadowTriangles = 0;  // held in the maps' kept layers of what never moves
    double buildMicros = 0.0;     // CPU time spent turning the scene into draw calls
    int camerasDrawn = 0;
    // Frames the window has shown, and when it finished showing the last one.
    long long framesDrawn = 0;
    std::chrono::steady_clock::time_point lastFrameEnd{};
};

}  // namespace apex
