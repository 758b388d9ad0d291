// What the gameplay kit's effects cost per frame on the CPU: 20,000 live particles moved
// on, and a frame in which 200 pop-ups appear (each logged) while 200 older ones rise and
// fade. Ends with METRIC lines so runs can be compared.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "../common/Median.h"
#include "platform/core/core.h"
#include "platform/kit/kit.h"

using namespace apex;

namespace {

constexpr int kParticles = 20000;
constexpr int kEmitters = 20;
constexpr int kPopups = 200;

// Twenty fires of a thousand specks each, lives long enough that the count stays put.
struct ParticleScene {
    Engine engine;
    std::vector<ParticleEmitter*> emitters;
    ParticleScene() {
        for (int i = 0; i < kEmitters; ++i) {
            auto& e = GameObject::create("Fire").addComponent<ParticleEmitter>();
            e.usePreset(ParticlePreset::Fire);
            e.lifeMin = e.lifeMax = 1e6f;
            e.maxParticles = e.maxPerFrame = kParticles / kEmitters;
            e.transform().setPosition({static_cast<float>(i), 0.0f, 0.0f});
            emitters.push_back(&e);
        }
        engine.step(1.0 / 60.0);
        for (ParticleEmitter* e : emitters) e->emit(kParticles / kEmitters);
    }
    int live() const {
        int n = 0;
        for (const ParticleEmitter* e : emitters) n += e->liveCount();
        return n;
    }
};

// Each frame 200 new pop-ups appear over a crowd of animals and last frame's rise.
struct PopupScene {
    Engine engine;
    GameObject& templ = GameObject::create("PopUps");
    PopupScene() {
        templ.addComponent<PopupText>();
        templ.setActive(false);
        Log::setCapacity(512);
        engine.step(1.0 / 60.0);
    }
    void frame() {
        for (int i = 0; i < kPopups; ++i)
            PopupText::spawn(&templ, {static_cast<float>(i % 20), 2.0f, static_cast<float>(i / 20)}, "17",
                             {1.0f, 0.9f, 0.3f, 1.0f});
        engine.step(1.0 / 60.0);
    }
};

void BM_Particles(benchmark::State& state) {
    ParticleScene scene;
    for (auto _ : state) scene.engine.step(1.0 / 60.0);
    benchmark::DoNotOptimize(scene.live());
}
BENCHMARK(BM_Particles)->Unit(benchmark::kMicrosecond);

void BM_Popups(benchmark::State& state) {
    PopupScene scene;
    for (auto _ : state) scene.frame();
}
BENCHMARK(BM_Popups)->Unit(benchmark::kMicrosecond)->Iterations(60);

void printMetrics() {
    {
        ParticleScene scene;
        const double ns = bench::medianNs([&] { scene.engine.step(1.0 / 60.0); }, 101);
        std::printf("METRIC particles_live %d count\n", scene.live());
        std::printf("METRIC particles_ms %.3f ms\n", ns / 1e6);
    }
    {
        PopupScene scene;
        for (int i = 0; i < 10; ++i) scene.frame();  // a full crowd of rising ones
        const double ns = bench::medianNs([&] { scene.frame(); }, 31);
        std::printf("METRIC popups_ms %.3f ms\n", ns / 1e6);
    }
}

}  // namespace

int main(int argc, char** argv) { return apex::bench::runThenPrint(argc, argv, printMetrics); }
