#pragma once
// The render benchmark: an outdoor meadow with a herd of walking animals, trees, rocks,
// a pond and a small HUD, animated from the frame number so every machine draws the
// same pictures. At the end of the run it prints its METRIC lines.
//
// Scene options (settings): scene.animals (default 200), scene.shadows (default 1).

#include "platform/core/Engine.h"

namespace apex {

struct RenderBenchOptions {
    int animals = 200;
    bool shadows = true;

    // scene.animals and scene.shadows from the settings, with the defaults above.
    static RenderBenchOptions fromSettings();
};

inline constexpr const char* kRenderBenchScene = "RenderBench";

// Registers "RenderBench"; the options are read from the settings when the scene loads.
void registerRenderBenchScene(Engine& engine);
// Builds the scene into the active scene.
void buildRenderBenchScene(const RenderBenchOptions& options);

}  // namespace apex
