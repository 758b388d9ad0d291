// What one frame of the first quest costs on the main thread: the Jungle with its prey, the
// player's animal and the game screen, after the briefing has been read and the hunt has
// started. A frame is the engine's step (physics, scripts, animation, routines, UI) and the
// building of the camera's and the sun's draw lists, which a window frame does before it
// hands them to the GPU. Ends with METRIC quest_frame_ms.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "../common/Median.h"
#include "../common/WorldDrawList.h"
#include "../../app/GameHost.h"
#include "../../app/SettingsFile.h"
#include "content/Scenes.h"
#include "game/ProgressKeys.h"
#include "missions/QuestManager.h"
#include "platform/core/ContentDir.h"
#include "platform/core/core.h"
#include "platform/render/DrawList.h"
#include "platform/store/store.h"

using namespace apex;

namespace {

constexpr double kDt = 1.0 / 60.0;

struct QuestRun {
    std::unique_ptr<SaveStore> store = SaveStore::openInMemory();
    Engine engine;
    std::unique_ptr<app::GameHost> host;
    DrawList list;
    bool started = false;

    QuestRun() {
        app::applyDefaultSettings(contentDir(), false);
        SaveStore::setCurrent(store.get());
        Prefs::setInt(keys::Tutorial1.name, 1);
        Prefs::setInt(keys::CurrentQuest.name, 0);
        Prefs::setInt(keys::FreeMode.name, 0);
        Random::seed(1);
        content::registerScenes(engine);
        host = std::make_unique<app::GameHost>(engine);
        engine.loadSceneNow("Jungle");
        // The briefing types its objective; then the player presses start.
        for (int i = 0; i < 600 && !missions::QuestManager::ins; ++i) host->frame(kDt);
        for (int i = 0; i < 600; ++i) host->frame(kDt);
        if (missions::QuestManager* quests = missions::QuestManager::ins.get()) {
            quests->StartGame();
            started = quests->OkPressed;
        }
        for (int i = 0; i < 60; ++i) host->frame(kDt);
    }

    void frame() {
        host->frame(kDt);
        bench::buildWorldDrawList(engine, list);
    }
};

QuestRun& run() {
    static QuestRun r;
    return r;
}

void BM_QuestFrame(benchmark::State& state) {
    QuestRun& r = run();
    for (auto _ : state) r.frame();
    state.counters["started"] = r.started ? 1 : 0;
}
BENCHMARK(BM_QuestFrame)->Unit(benchmark::kMillisecond);

void printMetrics() {
    QuestRun& r = run();
    if (!r.started) std::printf("quest_bench: the first quest did not start; the figure is of the briefing\n");
    std::printf("METRIC quest_frame_ms %.3f ms\n", bench::medianNs([&] { r.frame(); }, 301) / 1e6);
}

}  // namespace

int main(int argc, char** argv) { return bench::runThenPrint(argc, argv, printMetrics); }
