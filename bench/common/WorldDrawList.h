#pragma once
// What a window frame builds after the engine's step and before it hands the world to the
// GPU: the draw lists of the main camera and of the sun's shadow, for the benchmarks that
// measure whole frames of a world.

#include <glm/glm.hpp>

#include <benchmark/benchmark.h>

#include "platform/core/core.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/ShadowFit.h"

namespace apex::bench {

inline void buildWorldDrawList(Engine& engine, DrawList& list) {
    const Camera* camera = Camera::main();
    if (!camera) return;
    DrawView view;
    view.viewProjection = camera->viewProjection();
    view.eye = camera->gameObject().transform().position();
    view.shadows = true;
    view.shadowViewProjection =
        fitShadowBox(view.viewProjection, glm::normalize(glm::vec3(0.8f, -1.4f, -0.6f)), 2048).viewProjection;
    list.build(RenderRegistry::of(engine).meshes.items(), view);
    benchmark::DoNotOptimize(list.instances().data());
}

}  // namespace apex::bench
