// The living world in the Jungle: the real scene (its terrain, 2,400 trees, rocks, the quest
// screen), the player's animal with its clan called, and N wild animals of the game's
// prefabs, as the prefabs set them up, around it. Three in four are hostile (wolves,
// tigers, bears, crocodiles, cheetahs, with their floating health bars): they find the cat
// or its clan, chase and bite; half of them were hurt before, so they search far. The rest
// is prey: deer, moose, foxes, hares and boars that wander, half of them running while the
// cat is near. The cat stands and its clan fights beside it (neither can die, so the fight
// goes on): what they fell leaves its body and pays score and experience, every blow shows
// a pop-up and a burst of blood, and a wave spawner tops the population up as in free
// roam. The animals stand on a disc that grows with their number, so more animals means
// more land, not a denser crowd.
//
// Prints the main thread's CPU time per frame of the game's simulation (the engine's step
// with physics, scripts, routines, animation and the HUD; no drawing), with 0 animals for
// the scene's own share, and with 200 and 800:
//   METRIC world_frame_ms_0, world_frame_ms_200, world_frame_ms_800
//
// Each figure is the median frame of --frames frames after a two-second warm-up, the least
// of --runs runs of the same seeded game.
//
//   world_bench [--frames N] [--runs N] [--animals N] [--trace 1] [--pose-every-frame 1]
//   (one count instead of 0, 200 and 800; the trace prints the median of every 5 s; the last
//   poses every animal every frame, however far or hidden, to compare with)

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "../../app/GameHost.h"
#include "../../app/SettingsFile.h"
#include "combat/StatusC.h"
#include "content/Scenes.h"
#include "game/ProgressKeys.h"
#include "missions/QuestManager.h"
#include "platform/core/ContentDir.h"
#include "platform/core/core.h"
#include "platform/kit/AttackStatus.h"
#include "platform/kit/ParticleEmitter.h"
#include "platform/physics/physics.h"
#include "platform/render/AnimationDetail.h"
#include "platform/scenefile/PrefabLibrary.h"
#include "platform/store/store.h"
#include "player/GamePlay.h"
#include "world/AIfriendC.h"
#include "world/AIsetC.h"
#include "world/MyPatrollingAIScript.h"
#include "world/PatrollingAiC.h"
#include "world/SpawnSystem.h"

using namespace apex;

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr const char* kHostile[] = {"WildWolf", "Tiger", "Bear", "Crocodile", "Cheetah"};
constexpr const char* kPrey[] = {"Deer", "Moose", "Fox", "JungleHare", "Boar"};

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A burst of blood where a bite lands; it removes itself once its specks are gone.
GameObject& bloodTemplate() {
    GameObject& o = GameObject::create("Blood");
    auto& blood = o.addComponent<ParticleEmitter>();
    blood.preset = ParticlePreset::Blood;
    blood.burstOnStart = 12;
    blood.destroyWhenDone = true;
    o.setActive(false);
    return o;
}

void bleeds(GameObject* bite, GameObject& blood) {
    AttackStatus* attack = bite ? bite->getComponent<AttackStatus>() : nullptr;
    if (!attack) return;
    attack->hitEffect = &blood;
    attack->effectOnHit = true;
}

struct JungleRun {
    std::unique_ptr<SaveStore> store = SaveStore::openInMemory();
    Engine engine;
    std::unique_ptr<app::GameHost> host;
    bool started = false;
    int placed = 0;

    explicit JungleRun(const int animals, const bool everyFrame) {
        AnimationDetail::of(engine).enabled = !everyFrame;
        app::applyDefaultSettings(contentDir(), false);
        SaveStore::setCurrent(store.get());
        Prefs::setInt(keys::Tutorial1.name, 1);
        Prefs::setInt(keys::CurrentQuest.name, 0);
        Prefs::setInt(keys::FreeMode.name, 0);
        Random::seed(20261225);
        content::registerScenes(engine);
        host = std::make_unique<app::GameHost>(engine);
        engine.loadSceneNow("Jungle");
        for (int i = 0; i < 600 && !missions::QuestManager::ins; ++i) host->frame(kDt);
        for (int i = 0; i < 300; ++i) host->frame(kDt);
        missions::QuestManager* quests = missions::QuestManager::ins.get();
        if (!quests) return;
        quests->StartGame();
        started = quests->OkPressed;
        for (int i = 0; i < 30; ++i) host->frame(kDt);
        GameObject* cat = findWithTag(Tag("Player"));
        if (!cat) return;
        // The cat stands where it is and cannot die; a bench of its fall is no bench.
        if (auto* status = cat->getComponent<combat::StatusC>()) status->immortal = true;
        if (player::GamePlay* play = player::GamePlay::ins.get()) play->CallYourClan();
        // The clan fights on for the whole bench: without it nothing would die.
        GameObject& blood = bloodTemplate();
        engine.forEachWithTag(Tag("Ally"), [&](GameObject& wolf) {
            if (auto* clan = wolf.getComponent<world::AIfriendC>()) bleeds(clan->attackPrefab.get(), blood);
            if (auto* status = wolf.getComponent<combat::StatusC>()) status->immortal = true;
        });
        // Deaths top the population up, as in the snow.
        quests->isFreeModeActive = true;
        populate(*cat, animals, blood);
        for (int i = 0; i < 120; ++i) host->frame(kDt);
    }

    void populate(const GameObject& cat, const int animals, GameObject& blood) {
        if (animals <= 0) return;
        const glm::vec3 centre = cat.transform().position();
        const Terrain* ground = Terrain::active();
        const float radius = 90.0f * std::sqrt(static_cast<float>(animals) / 200.0f);
        std::vector<Handle<GameObject>> templates;
        for (int i = 0; i < animals; ++i) {
            const bool hostile = i % 4 != 3;
            const char* kind = hostile ? kHostile[(i / 4) % 5] : kPrey[(i / 4) % 5];
            const PrefabRef prefab = PrefabLibrary::game().get(kind);
            if (!prefab) continue;
            // Sunflower spread: even density over the disc, none in the cat's clearing.
            const float a = 2.399963f * static_cast<float>(i);
            const float d = 12.0f + (radius - 12.0f) * std::sqrt((static_cast<float>(i) + 0.5f) / animals);
            glm::vec3 at(centre.x + d * std::cos(a), 0.0f, centre.z + d * std::sin(a));
            at.y = (ground ? ground->sampleHeight(at) : 0.0f) + 0.2f;
            GameObject* o = engine.instantiate(prefab, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            if (!o) continue;
            o->setActive(true);
            ++placed;
            auto* ai = o->getComponent<world::AIsetC>();
            if (!ai) continue;
            if (hostile) {
                bleeds(ai->bulletPrefab.get(), blood);
                if (auto* status = o->getComponent<combat::StatusC>(); status && i % 2 == 0) status->health -= 1;
                if (templates.size() < std::size(kHostile)) {
                    // Each kind once more, hidden, for the spawner: its copies are built from
                    // the prefab as the file writes it.
                    if (GameObject* spare = engine.instantiate(prefab, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f))) {
                        spare->setActive(false);
                        templates.emplace_back(spare);
                    }
                }
            } else if (i % 8 == 7 && !o->getComponent<world::PatrollingAiC>()) {
                // Half the prey run from the cat through the patrol; the others only wander.
                if (auto* roam = o->getComponent<world::MyPatrollingAIScript>()) roam->setEnabled(false);
                o->addComponent<world::PatrollingAiC>();
            }
        }
        GameObject& waves = GameObject::create("SpawnSystem");
        waves.transform().setPosition(centre);
        auto& sphere = waves.addComponent<SphereCollider>();
        sphere.isTrigger = true;
        sphere.radius = radius + 30.0f;
        auto& spawner = waves.addComponent<world::SpawnSystem>();
        spawner.enemyPrefab = templates;
        spawner.SpawnerTag = "Enemy";
        spawner.maxEnemies = 10;
        spawner.ExtraEnemies = animals - 10;
        spawner.spawnRadiusMin = 20.0f;
        spawner.spawnRadiusMax = radius;
    }

    // CPU milliseconds of the main thread per frame, the median of `frames` frames; with
    // `trace`, the median of every 5 s of them is printed as they pass.
    double frameMs(const int frames, const bool trace) {
        std::vector<double> t, window;
        t.reserve(static_cast<std::size_t>(frames));
        for (int f = 0; f < frames; ++f) {
            const double a = threadCpuMs();
            host->frame(kDt);
            t.push_back(threadCpuMs() - a);
            window.push_back(t.back());
            if (trace && window.size() == 300) {
                std::printf("  %5.0f s: %.3f ms\n", (f + 1) * kDt, median(window));
                window.clear();
            }
        }
        return median(t);
    }

    static double median(std::vector<double>& t) {
        std::nth_element(t.begin(), t.begin() + t.size() / 2, t.end());
        return t[t.size() / 2];
    }
};

int option(const int argc, char** argv, const char* name, const int fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) {
            char* end = nullptr;
            const long v = std::strtol(argv[i + 1], &end, 10);
            if (end && *end == '\0' && v >= 0) return static_cast<int>(v);
            std::fprintf(stderr, "world_bench: %s wants a whole number, got '%s'; using %d.\n", name, argv[i + 1],
                         fallback);
        }
    return fallback;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = option(argc, argv, "--frames", 1200);
    const int runs = std::max(1, option(argc, argv, "--runs", 3));
    const int only = option(argc, argv, "--animals", -1);
    const bool trace = option(argc, argv, "--trace", 0) > 0;
    const bool everyFrame = option(argc, argv, "--pose-every-frame", 0) > 0;
    const std::vector<int> counts = only >= 0 ? std::vector<int>{only} : std::vector<int>{0, 200, 800};
    for (const int n : counts) {
        // The same seed makes every run the same game: what differs between them is only
        // what the other programs on the machine took, so the least is the figure.
        double best = 0.0;
        for (int r = 0; r < runs; ++r) {
            JungleRun run(n, everyFrame);
            if (!run.started) std::printf("world_bench: the Jungle's quest did not start; the figure is of the briefing\n");
            const double ms = run.frameMs(frames, trace);
            best = r == 0 ? ms : std::min(best, ms);
            if (r + 1 < runs) continue;
            const std::size_t enemies = run.engine.countWithTag(Tag("Enemy"));
            std::printf("world: the Jungle with %d animals placed (%zu tagged Enemy at the end), %d frames, best of %d runs\n",
                        run.placed, enemies, frames, runs);
        }
        std::printf("METRIC world_frame_ms_%d %.3f ms\n", n, best);
        benchmark::DoNotOptimize(best);
    }
    return 0;
}
