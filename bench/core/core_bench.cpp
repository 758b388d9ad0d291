// What the engine core costs per frame: hook dispatch, routine resumption, tag lookups,
// spawning and removal. Ends with METRIC lines so runs can be compared.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "../common/Median.h"
#include "platform/core/core.h"

using namespace apex;

namespace {

// Each cost is measured twice: first by the registered Google Benchmark cases, then by
// printMetrics, which prints medians. Both use the same scene builders and leave only a step, a
// lookup or a spawning frame to the timed part. GameObject::create and the find functions take no
// engine argument, so an Engine is put in place before they are called. Dispatch cost is a
// difference: a full frame less the frame of an empty engine, set against a plain loop over as
// many counters.
constexpr int kComponents = 10000;

struct Ticker : Component {
    long long ticks = 0;
    void update() override { ++ticks; }
};

// The same work written by hand: one call per object, through the same objects.
struct Plain {
    long long ticks = 0;
    char padding[200];  // about the footprint of a component, so both loops touch as much memory
};

// Kept out of line so the optimizer can't fold repeated passes over the counters into one when a
// caller loops over it.
__attribute__((noinline)) void tickAll(std::vector<Plain*>& all) {
    for (Plain* p : all) ++p->ticks;
}

// Members are built in declaration order, so the engine exists before the constructor body creates
// objects. tickers holds plain addresses and frees nothing.
struct DispatchScene {
    Engine engine;
    std::vector<Ticker*> tickers;
    DispatchScene() {
        for (int i = 0; i < kComponents; ++i) tickers.push_back(&GameObject::create("t").addComponent<Ticker>());
        engine.step(1.0 / 60.0);  // starts everything
    }
};

double gEngineNs = 0, gHandNs = 0;

void BM_UpdateDispatch(benchmark::State& state) {
    DispatchScene scene;
    for (auto _ : state) scene.engine.step(1.0 / 60.0);
    benchmark::DoNotOptimize(scene.tickers.front()->ticks);
}
BENCHMARK(BM_UpdateDispatch)->Unit(benchmark::kMicrosecond);

void BM_HandLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<Plain>> owned;
    std::vector<Plain*> all;
    for (int i = 0; i < kComponents; ++i) {
        owned.push_back(std::make_unique<Plain>());
        all.push_back(owned.back().get());
    }
    for (auto _ : state) tickAll(all);
    benchmark::DoNotOptimize(all.front()->ticks);
}
BENCHMARK(BM_HandLoop)->Unit(benchmark::kMicrosecond);

struct Waiter : Component {
    long long resumed = 0;
};

// Loops for ever, so the number of waiting routines stays the same however many frames are timed.
// The wait comes before the increment, so resumed counts resumptions, not starts. The waiter is
// held by reference and has to outlive the routine.
Routine everyFrame(Waiter& w) {
    for (;;) {
        co_await nextFrame();
        ++w.resumed;
    }
}

// One component starts all the routines, so a frame's cost reflects resumptions rather than the
// number of objects.
Waiter& addWaiters(const int count) {
    auto& w = GameObject::create("w").addComponent<Waiter>();
    for (int i = 0; i < count; ++i) w.startRoutine(everyFrame(w));
    return w;
}

// The four tags go round in turn, so 10,000 objects give 2,500 of each. None of them is Player,
// which leaves the lookup exactly one match, created last.
void addTaggedObjects(const int count) {
    const Tag tags[] = {"Enemy", "Ally", "DeathBody", "SpawnPoint"};
    for (int i = 0; i < count; ++i) GameObject::create("o").setTag(tags[i % 4]);
    GameObject::create("player").setTag("Player");
}

// A spawner's frame: last frame's 1,000 boars go, 1,000 new ones come.
struct SpawnScene {
    Engine engine;
    PrefabRef prefab = Prefab::make("Boar", [](GameObject& root) {
        root.setTag("Enemy");
        root.addComponent<Ticker>();
        GameObject::create("Jaw").setParent(&root, false);
    });
    std::vector<GameObject*> live;
    // live has to be emptied before the refill, or the next frame would destroy the same objects
    // again. The first call finds it empty and only spawns.
    void frame() {
        for (GameObject* o : live) destroy(*o);
        live.clear();
        for (int i = 0; i < 1000; ++i)
            live.push_back(engine.instantiate(prefab, {float(i), 0, 0}, glm::quat(1, 0, 0, 0)));
        engine.step(1.0 / 60.0);
    }
};

void BM_ResumeRoutines(benchmark::State& state) {
    Engine engine;
    Waiter& w = addWaiters(kComponents);
    for (auto _ : state) engine.step(1.0 / 60.0);
    benchmark::DoNotOptimize(w.resumed);
}
BENCHMARK(BM_ResumeRoutines)->Unit(benchmark::kMicrosecond);

void BM_TagLookup(benchmark::State& state) {
    Engine engine;
    addTaggedObjects(kComponents);
    const Tag player("Player");
    for (auto _ : state) benchmark::DoNotOptimize(findWithTag(player));
}
BENCHMARK(BM_TagLookup);

// 2,000 objects with three components each; the one controller of its kind comes last.
struct Quest final : Component {};
struct Marker : Component {};
void addCrowd() {
    for (int i = 0; i < 2000; ++i) {
        GameObject& o = GameObject::create("o");
        o.addComponent<Ticker>();
        o.addComponent<Marker>();
        o.addComponent<Waiter>();
    }
    GameObject::create("controller").addComponent<Quest>();
}

void BM_FindFirstOfType(benchmark::State& state) {
    Engine engine;
    addCrowd();
    for (auto _ : state) benchmark::DoNotOptimize(findFirst<Quest>());
}
BENCHMARK(BM_FindFirstOfType);

void BM_SpawnAndDestroy(benchmark::State& state) {
    SpawnScene scene;
    for (auto _ : state) scene.frame();
}
BENCHMARK(BM_SpawnAndDestroy)->Unit(benchmark::kMicrosecond);

using apex::bench::medianNs;

// Each block closes before the next one builds its Engine, so no scene adds to another's figures.
void printMetrics() {
    {
        DispatchScene scene;
        std::vector<std::unique_ptr<Plain>> owned;
        std::vector<Plain*> all;
        for (int i = 0; i < kComponents; ++i) {
            owned.push_back(std::make_unique<Plain>());
            all.push_back(owned.back().get());
        }
        // An empty frame costs the fixed parts of step(); measure it without the tickers' share.
        gEngineNs = medianNs([&] { scene.engine.step(1.0 / 60.0); }, 301);
        gHandNs = medianNs([&] { tickAll(all); }, 301);
    }
    double emptyNs;
    {
        Engine empty;
        emptyNs = medianNs([&] { empty.step(1.0 / 60.0); }, 301);
    }
    // With medians of 52,000 ns for the full frame and 2,000 ns for the empty one, 50,000 ns
    // remain, or 5.00 ns for each of the 10,000 components. The hand loop's median is used whole;
    // at 10,000 ns the ratio prints as 5.00.
    const double dispatchNs = gEngineNs - emptyNs;
    std::printf("METRIC update_dispatch_ns_per_call %.2f ns\n", dispatchNs / kComponents);
    std::printf("METRIC hand_loop_ns_per_call %.2f ns\n", gHandNs / kComponents);
    std::printf("METRIC dispatch_ratio %.2f ratio\n", dispatchNs / gHandNs);

    {
        Engine engine;
        addWaiters(kComponents);
        std::printf("METRIC resume_10000_routines_us %.1f us\n",
                    medianNs([&] { engine.step(1.0 / 60.0); }, 101) / 1000.0);
    }
    {
        Engine engine;
        addTaggedObjects(kComponents);
        const Tag player("Player");
        // A batch per sample: one lookup is shorter than the clock's own cost.
        const double batchNs = medianNs(
            [&] {
                for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(findWithTag(player));
            },
            301);
        std::printf("METRIC tag_lookup_ns %.2f ns\n", batchNs / 1000.0);
    }
    {
        Engine engine;
        addCrowd();
        const double batchNs = medianNs(
            [&] {
                for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(findFirst<Quest>());
            },
            301);
        std::printf("METRIC find_first_of_type_2000_objects_ns %.2f ns\n", batchNs / 1000.0);
    }
    {
        SpawnScene scene;
        // The first of the 51 samples has nothing to destroy; the median keeps that one odd frame
        // from skewing the figure.
        std::printf("METRIC spawn_destroy_1000_per_frame_us %.1f us\n", medianNs([&] { scene.frame(); }, 51) / 1000.0);
    }
}

}  // namespace

int main(int argc, char** argv) { return apex::bench::runThenPrint(argc, argv, printMetrics); }
