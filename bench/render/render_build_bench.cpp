// CPU time to turn 2,000 live mesh renderers (animals of the benchmark herd and rocks)
// into instanced draw calls for the camera and the sun's shadow map, as one frame does.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/AnimalBuilder.h"
#include "platform/render/DrawList.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/ShadowFit.h"

namespace {

// Herd registers and loads a scene of animals and rocks, and BM_BuildDrawList repeatedly turns the
// animals and rebuilds the draw list from the engine's registered mesh renderers. No window is
// opened; the list is built and its instance data only kept from being optimized away.
// MetricReporter prints the usual table and remembers the CPU time, which main prints last as the
// METRIC line.
constexpr int kObjects = 2000;

struct Herd {
    apex::Engine engine;
    std::vector<apex::GameObject*> roots;

    Herd() {
        // The callback captures this and fills roots, so the Herd must stay at the same address
        // while the scene can still be loaded.
        engine.registerScene("Herd", [this](apex::Scene&) {
            const auto fur = apex::animalMaterials({0.5f, 0.4f, 0.3f});
            const auto stone = apex::Material::make(glm::vec3(0.45f));
            int made = 0;
            // Adds whole animals while the next still fits, then rocks make up the rest. If an
            // animal had 12 parts, 166 animals would give 1,992 and 8 rocks would follow.
            for (int i = 0; made + apex::kAnimalPartCount <= kObjects; ++i) {
                apex::AnimalSpec spec;
                spec.materials = fur;
                apex::GameObject& a = apex::buildAnimal(spec);
                // Rows of 14, 4.5 apart: animal 15 is second in the second row, at x = -25.5 and z
                // = -25.5.
                a.transform().localPosition = {-30.0f + (i % 14) * 4.5f, 0.0f, -30.0f + (i / 14) * 4.5f};
                roots.push_back(&a);
                made += apex::kAnimalPartCount;
            }
            for (; made < kObjects; ++made) {
                apex::GameObject& rock = apex::GameObject::create("Rock");
                rock.transform().localPosition = {made * 0.1f, 0.0f, 0.0f};
                rock.addComponent<apex::MeshRenderer>(apex::Mesh::sphere(1.0f), stone);
            }
        });
        engine.loadSceneNow("Herd");
    }
};

void BM_BuildDrawList(benchmark::State& state) {
    // Static because Google Benchmark may call this function several times while it settles the
    // iteration count; the herd is built only once.
    static Herd herd;
    apex::DrawList list;
    const glm::mat4 proj = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 400.0f);
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 25, 45), glm::vec3(0), glm::vec3(0, 1, 0));
    apex::DrawView dv;
    dv.viewProjection = proj * view;
    dv.eye = {0, 25, 45};
    dv.shadows = true;
    // The shadow box is fitted to a view that ends at 100 instead of the camera's 400, so the
    // shadow map covers a shorter range.
    dv.shadowViewProjection =
        apex::fitShadowBox(glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 100.0f) * view,
                           glm::normalize(glm::vec3(1, -1.5f, -0.5f)), 2048)
            .viewProjection;
    const auto& renderers = apex::RenderRegistry::of(herd.engine).meshes.items();
    float t = 0.0f;
    for (auto _ : state) {
        // Animals move every frame, so every world matrix is composed anew.
        t += 0.016f;
        for (apex::GameObject* a : herd.roots) a->transform().localRotation = glm::angleAxis(t, glm::vec3(0, 1, 0));
        list.build(renderers, dv);
        benchmark::DoNotOptimize(list.instances().data());
    }
    state.counters["objects"] = static_cast<double>(renderers.size());
    state.counters["batches"] = static_cast<double>(list.opaque().size() + list.shadowCasters().size());
}
// The unit matters beyond the table: MetricReporter takes its figure in this unit and main prints
// it as us.
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

class MetricReporter : public benchmark::ConsoleReporter {
public:
    // No colours: the METRIC line after the table must start clean.
    MetricReporter() : ConsoleReporter(OO_Tabular) {}
    // Stays negative when no iteration run was reported, for instance when a filter excludes the
    // case; main then prints no METRIC line.
    double micros = -1.0;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // Aggregates such as means are skipped, and with several runs the last one wins.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                micros = r.GetAdjustedCPUTime();  // in the benchmark's unit: microseconds
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MetricReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.micros >= 0.0) std::printf("METRIC render_build_us %.1f us\n", reporter.micros);
    return 0;
}
