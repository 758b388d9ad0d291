// The chase: many animals finding the nearest target, chasing it over the terrain with a
// character controller and biting with short-lived trigger volumes from timed routines.
// Headless, 1/60 s frames, physics at 50 Hz. Prints METRIC lines.
//
//   chase_bench [--enemies N] [--frames N] [--solid-movers]
//
// --solid-movers lets movers and enemies block each other, so the pack can pin a mover.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ChaseScene.h"

using namespace apex;

namespace {

int intOption(const int argc, char** argv, const char* name, const int fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) {
            char* end = nullptr;
            const long v = std::strtol(argv[i + 1], &end, 10);
            if (end && *end == '\0' && v >= 0) return static_cast<int>(v);
            std::fprintf(stderr, "chase_bench: %s wants a whole number, got '%s'; using %d.\n", name, argv[i + 1],
                         fallback);
        }
    return fallback;
}

}  // namespace

int main(int argc, char** argv) {
    const int enemies = intOption(argc, argv, "--enemies", 200);
    const int frames = intOption(argc, argv, "--frames", 1800);
    bool solidMovers = false;
    for (int i = 1; i < argc; ++i) solidMovers |= std::strcmp(argv[i], "--solid-movers") == 0;

    Engine engine;
    Random::seed(20240601);
    chase::Enemy::bites = 0;
    chase::ChaseScene scene;
    scene.build(enemies, solidMovers);

    const auto begin = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) engine.step(1.0 / 60.0);
    const auto end = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(end - begin).count();

    std::printf("chase: %d enemies, %d frames%s, %.1f ms in all\n", enemies, frames,
                solidMovers ? ", movers and enemies solid to each other" : "", ms);
    std::printf("METRIC chase_frame_ms %.3f ms\n", frames > 0 ? ms / frames : 0.0);
    std::printf("METRIC chase_attacks %lld count\n", chase::Enemy::bites);
    std::printf("METRIC chase_mean_moved %.2f units\n", scene.meanMoved());
    std::printf("METRIC chase_fell_through %d count\n", scene.fellThrough());
    std::printf("METRIC chase_bites_landed %d count\n", scene.bitesLanded());
    benchmark::DoNotOptimize(ms);
    return 0;
}
