// Free roam in the Snow for a long stretch of game time: 10 minutes, or APEX_SOAK_MINUTES.
// The hunt runs as a player plays it: the animal runs a wide loop through the snow with
// the wave spawner riding along, and every few seconds it fells the nearest hunter, so
// carcasses pile up and rot away, copies left behind are removed and replaced, and the
// experience of each kill levels the animal up (which writes its progress to the save).
// The animal is kept at full health, so the run never stops at a death screen.
//
// A frame is the engine's step and the building of the camera's and the sun's draw lists,
// timed as the main thread's CPU time. Ends with METRIC lines: the median frame of the
// first and of the last minute, the resident memory after the first minute and at the end,
// and the hunters' population (sampled every second, just before a kill) against its cap:
// its lowest and highest, the share of seconds at the cap, and the seconds it stood below
// the cap with no pass refilling it (0 when the spawner holds its cap).

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../common/Median.h"  // runThenPrint
#include "../common/WorldDrawList.h"
#include "../../app/GameHost.h"
#include "../../app/SettingsFile.h"
#include "combat/StatusC.h"
#include "content/Scenes.h"
#include "game/ProgressKeys.h"
#include "missions/QuestManager.h"
#include "platform/core/ContentDir.h"
#include "platform/core/core.h"
#include "platform/physics/physics.h"
#include "platform/render/DrawList.h"
#include "platform/store/store.h"
#include "world/SpawnSystem.h"

using namespace apex;

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int kFramesPerSecond = 60;
constexpr int kFramesPerMinute = 60 * kFramesPerSecond;
constexpr float kLoopRadius = 70.0f;  // metres, round the start
// One lap a minute (about 7 m a second, a run), so every minute's frames see the same
// stretch of the world and the first and last minutes compare like for like.
constexpr double kLapSeconds = 60.0;
constexpr int kKillEverySeconds = 3;
constexpr float kKillReach = 60.0f;
constexpr int kWarmUpSeconds = 10;

// The main thread's own CPU time for `f`: on a shared machine a wall clock counts the time
// the thread waited for a core as well.
template <class F>
double cpuMilliseconds(F&& f) {
    timespec from{}, to{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &from);
    f();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &to);
    return static_cast<double>(to.tv_sec - from.tv_sec) * 1e3 + static_cast<double>(to.tv_nsec - from.tv_nsec) / 1e6;
}

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0.0;
}

int soakMinutes() {
    const char* set = std::getenv("APEX_SOAK_MINUTES");
    const int minutes = set ? std::atoi(set) : 10;
    return minutes >= 2 ? minutes : 2;  // a first and a last minute that are not the same
}

struct FreeRoam {
    std::unique_ptr<SaveStore> store = SaveStore::openInMemory();
    Engine engine;
    std::unique_ptr<app::GameHost> host;
    DrawList list;
    bool built = false;
    bool started = false;
    double angle = 0.0;  // of the animal on its loop, radians

    FreeRoam() {
        app::applyDefaultSettings(contentDir(), false);
        SaveStore::setCurrent(store.get());
        Prefs::setInt(keys::Tutorial2.name, 1);
        Prefs::setInt(keys::FreeMode.name, 1);
        Prefs::setInt(keys::World.name, 1);
        Prefs::setInt(keys::Player.name, 0);
        Random::seed(1);
        content::registerScenes(engine);
        host = std::make_unique<app::GameHost>(engine);
        built = engine.loadSceneNow("Snow") && engine.objectCount() > 0;
        for (int i = 0; i < 120; ++i) host->frame(kDt);
        if (missions::QuestManager* quests = missions::QuestManager::ins.get()) {
            quests->StartGame();
            started = quests->OkPressed;
        }
        for (int i = 0; i < 60; ++i) host->frame(kDt);
    }

    GameObject* animal() const {
        const missions::QuestManager* quests = missions::QuestManager::ins.get();
        return quests ? quests->activeAnimal() : nullptr;
    }

    // The player's part of a frame: run on along the loop, stay whole.
    void play() {
        GameObject* a = animal();
        if (!a) return;
        angle += 2.0 * 3.14159265358979 / kLapSeconds * kDt;
        const glm::vec3 at(std::cos(angle) * kLoopRadius, 0.0f, std::sin(angle) * kLoopRadius);
        const Terrain* ground = Terrain::active();
        a->transform().setPosition({at.x, (ground ? ground->sampleHeight(at) : 0.0f) + 0.1f, at.z});
        if (auto* status = a->getComponent<combat::StatusC>()) {
            status->health = status->maxHealth;
            status->mana = static_cast<float>(status->maxMana);
        }
    }

    // The nearest living hunter within reach falls.
    void fellOne() {
        const GameObject* a = animal();
        if (!a) return;
        combat::StatusC* nearest = nullptr;
        float best = kKillReach * kKillReach;
        engine.forEachWithTag(Tag("Enemy"), [&](GameObject& enemy) {
            auto* status = enemy.getComponent<combat::StatusC>();
            if (!status || status->dead) return;
            const glm::vec3 d = enemy.transform().position() - a->transform().position();
            const float squared = glm::dot(d, d);
            if (squared < best) {
                best = squared;
                nearest = status;
            }
        });
        if (!nearest) return;
        // Struck down outright, as the special attack fells its targets.
        nearest->health = 0;
        nearest->dead = true;
        nearest->Death();
    }

    void frame() {
        play();
        host->frame(kDt);
        bench::buildWorldDrawList(engine, list);
    }

    int population() const {
        world::SpawnSystem* spawner = world::SpawnSystem::ins.get();
        return spawner ? spawner->takeCensus() : 0;
    }
    bool refilling() const {
        const world::SpawnSystem* spawner = world::SpawnSystem::ins.get();
        return spawner && spawner->isSpawning;
    }
    int cap() const {
        const world::SpawnSystem* spawner = world::SpawnSystem::ins.get();
        return spawner ? spawner->populationCap() : 0;
    }
};

FreeRoam& run() {
    static FreeRoam r;
    return r;
}

void BM_FreeRoamFrame(benchmark::State& state) {
    FreeRoam& r = run();
    for (auto _ : state) r.frame();
    state.counters["started"] = r.started ? 1 : 0;
}
BENCHMARK(BM_FreeRoamFrame)->Unit(benchmark::kMillisecond);

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void soak() {
    FreeRoam& r = run();
    // Figures of an empty world would read as a very fast one.
    if (!r.built) {
        std::printf("soak_bench: the Snow scene could not be built (the log says why); no figures\n");
        std::exit(1);
    }
    if (!r.started) std::printf("soak_bench: free roam did not start; the figures are of the briefing\n");
    const int minutes = soakMinutes();
    std::vector<double> firstMinute, lastMinute, minuteFrames;
    double rssFirst = 0.0;
    int lowest = 1 << 30, highest = 0, atCap = 0, left = 0, samples = 0;
    for (int minute = 0; minute < minutes; ++minute) {
        std::vector<double>* times = minute == 0 ? &firstMinute : minute == minutes - 1 ? &lastMinute : nullptr;
        for (int f = 0; f < kFramesPerMinute; ++f) {
            // The first pass fills the ring over its first seconds; after that the
            // population is sampled every second.
            if (f % kFramesPerSecond == 0 && (minute > 0 || f >= kWarmUpSeconds * kFramesPerSecond)) {
                const int alive = r.population();
                lowest = std::min(lowest, alive);
                highest = std::max(highest, alive);
                atCap += alive >= r.cap() ? 1 : 0;
                // Below the cap is fine while a pass is refilling it, never otherwise.
                left += alive < r.cap() && !r.refilling() ? 1 : 0;
                ++samples;
            }
            if (f % (kKillEverySeconds * kFramesPerSecond) == 0) r.fellOne();
            minuteFrames.push_back(cpuMilliseconds([&] { r.frame(); }));
        }
        if (times) *times = minuteFrames;
        std::printf("soak_bench: minute %d: median frame %.3f ms, %d hunters, %zu objects\n", minute + 1,
                    median(minuteFrames), r.population(), r.engine.objectCount());
        minuteFrames.clear();
        if (minute == 0) rssFirst = residentMegabytes();
    }
    const double rssLast = residentMegabytes();
    const GameObject* animal = r.animal();
    const auto* status = animal ? animal->getComponent<combat::StatusC>() : nullptr;
    std::printf("soak_bench: %d minutes of free roam, the animal at level %d\n", minutes, status ? status->level : 0);
    std::printf("METRIC soak_frame_ms_first %.3f ms\n", median(firstMinute));
    std::printf("METRIC soak_frame_ms_last %.3f ms\n", median(lastMinute));
    std::printf("METRIC soak_rss_mb_first %.1f MB\n", rssFirst);
    std::printf("METRIC soak_rss_mb_last %.1f MB\n", rssLast);
    std::printf("METRIC soak_population_cap %d animals\n", r.cap());
    std::printf("METRIC soak_population_min %d animals\n", samples ? lowest : 0);
    std::printf("METRIC soak_population_max %d animals\n", highest);
    std::printf("METRIC soak_population_at_cap %.1f %%\n", samples ? 100.0 * atCap / samples : 0.0);
    std::printf("METRIC soak_population_left_below_cap %d seconds\n", left);
}

}  // namespace

int main(int argc, char** argv) { return bench::runThenPrint(argc, argv, soak); }
