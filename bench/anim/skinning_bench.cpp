// CPU time to sample, blend and turn into joint matrices the poses of 200 rigged animals of
// the game's species, each in the middle of a cross-fade (two clips a frame), as one frame does.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/Median.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/ModelAnimal.h"
#include "platform/render/SkinnedAnimal.h"

namespace {

constexpr int kAnimals = 200;

struct Herd {
    apex::Engine engine;
    std::vector<apex::SkinnedAnimal*> animals;

    Herd() {
        static const char* const species[8] = {"wolf", "tiger", "bear", "deer", "boar", "fox", "hare", "crocodile"};
        engine.registerScene("Herd", [this](apex::Scene&) {
            for (int i = 0; i < kAnimals; ++i) {
                apex::ModelAnimalSpec spec;
                spec.species = species[i % 8];
                spec.startClip = "walk";
                apex::GameObject& a = apex::buildModelAnimal(spec);
                if (apex::SkinnedAnimal* s = a.getComponent<apex::SkinnedAnimal>()) animals.push_back(s);
            }
        });
        engine.loadSceneNow("Herd");
    }
    // Every animal fading from its walk into its run, never arriving: two clips blended each frame.
    void frame() {
        for (apex::SkinnedAnimal* a : animals) {
            a->crossFade("run", 1000.0f);
            a->evaluate(1.0f / 60.0f);
        }
    }
};

Herd& herd() {
    static Herd h;
    return h;
}

void BM_SkinHerd(benchmark::State& state) {
    Herd& h = herd();
    for (auto _ : state) {
        h.frame();
        benchmark::DoNotOptimize(h.animals.front()->palette().data());
    }
    state.counters["animals"] = static_cast<double>(h.animals.size());
}
BENCHMARK(BM_SkinHerd)->Unit(benchmark::kMicrosecond);

void printMetrics() {
    Herd& h = herd();
    if (h.animals.size() != static_cast<std::size_t>(kAnimals)) {
        std::printf("skinning_bench: only %zu of %d animals have a model; restore content/animals\n", h.animals.size(), kAnimals);
        return;
    }
    const double ns = apex::bench::medianNs([&] { h.frame(); }, 200);
    std::printf("METRIC skinning_us %.1f us\n", ns / 1000.0);
}

}  // namespace

int main(int argc, char** argv) { return apex::bench::runThenPrint(argc, argv, printMetrics); }
