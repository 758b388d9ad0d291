// What scenes made of data cost: copying an animal as a spawner does, loading a whole
// 512 m world (terrain, 5,000 scattered props, 200 animals) from its scene file, and
// loading the jungle the game plays its quests in.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "../common/Median.h"
#include "content/ContentTypes.h"
#include "content/SceneFiles.h"
#include "platform/anim/anim.h"
#include "platform/audio/audio.h"
#include "platform/core/core.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "platform/scenefile/PrefabLibrary.h"
#include "platform/scenefile/SceneFile.h"

using namespace apex;

namespace {

// 40 objects and 12 components: a capsule, a voice, an animator, the rig with handles to
// its parts, and eight drawn parts.
GameObject& buildAnimalTemplate() {
    // GameObject::create is given no engine, so both callers construct an Engine before they call
    // this.
    GameObject& root = GameObject::create("Boar");
    root.addComponent<CharacterController>();
    root.addComponent<AudioSource>();
    root.addComponent<Animator>();
    AnimalRig& rig = root.addComponent<AnimalRig>();
    const MeshRef mesh = Mesh::box(glm::vec3(0.3f));
    const MaterialRef skin = Material::make(glm::vec3(0.5f, 0.3f, 0.2f), "boar");
    // The root takes index 0, so part i is found at all[i].
    std::vector<GameObject*> all{&root};
    for (int i = 1; i < 40; ++i) {
        GameObject& part = GameObject::create("Part" + std::to_string(i));
        // Gives each node up to three children: parts 1 to 3 hang from the root, 4 to 6 from
        // Part1, and Part39 from all[12]. The parent's index is always below i, so it already
        // exists.
        part.setParent(all[static_cast<std::size_t>((i - 1) / 3)], false);
        part.transform().localPosition = {0.1f * static_cast<float>(i), 0.0f, 0.0f};
        if (i <= 8) part.addComponent<MeshRenderer>(mesh, skin);
        if (i <= kAnimalPartCount) rig.parts[static_cast<std::size_t>(i - 1)] = part;
        all.push_back(&part);
    }
    // Part1 and Part2 serve twice, here and as drawn parts; both are direct children of the root.
    rig.model = *all[1];
    rig.headPivot = *all[2];
    return root;
}

// The terrain's side comes from its grid: 129 samples make 128 gaps of 4 m, which is 512 m.
constexpr const char* kWorld = R"(
[[object]]
name = "Terrain"
[[object.component]]
type = "TerrainRecipe"
samples = 129
spacing = 4.0
hills = [{ amplitude = 6, waveX = 0.03, waveZ = 0.025 }, { amplitude = 1.5, waveX = 0.11, waveZ = 0.13 }]
pads = [{ centre = [0, 0], radius = 20, blend = 15, height = 2 }]
lakes = [{ centre = [-150, 120], size = [80, 50], depth = 3, waterLevel = -1 }]

[[object]]
name = "Trees"
[[object.component]]
type = "Scatter"
prefab = "Tree"
count = 2500
size = [500, 500]
exclusions = [{ centre = [0, 0], radius = 30 }]
minHeight = -0.5
seed = 11

[[object]]
name = "Rocks"
[[object.component]]
type = "Scatter"
prefab = "Rock"
count = 2500
size = [500, 500]
scale = [0.5, 1.6]
minHeight = -0.5
seed = 12

[[object]]
name = "Wolves"
[[object.component]]
type = "Scatter"
prefab = "Wolf"
count = 200
size = [400, 400]
exclusions = [{ centre = [0, 0], radius = 30 }]
minHeight = -0.5
seed = 13
)";

// Each call loads into a new engine, built and registered before the clock starts. The text is
// parsed in the scene's callback, so parsing counts as part of the load. The object count is
// optional: pass null to skip it.
double loadWorldMs(std::size_t* objects) {
    Engine engine;
    engine.registerScene("World", [](Scene&) {
        const SceneFileRead read = SceneFile::parse(kWorld, "world.toml", &PrefabLibrary::game());
        // A parse error is only printed; the caller still gets a time, for a scene with nothing
        // built.
        if (!read.file) std::fprintf(stderr, "%s\n", read.error.c_str());
        else read.file->build();
    });
    const auto a = std::chrono::steady_clock::now();
    engine.loadSceneNow("World");
    const auto b = std::chrono::steady_clock::now();
    if (objects) *objects = engine.objectCount();
    return std::chrono::duration<double, std::milli>(b - a).count();
}

void BM_CopyAnimal(benchmark::State& state) {
    Engine engine;
    GameObject& original = buildAnimalTemplate();
    int made = 0;
    for (auto _ : state) {
        GameObject* copy = engine.instantiate(original, {0, 0, 0}, glm::quat(1, 0, 0, 0));
        destroy(*copy);
        // This step and the destroy above are inside the timed loop, so the reported time is more
        // than the bare copy; the step's cost is spread over 100 iterations.
        if (++made % 100 == 0) engine.step(1.0 / 60.0);
    }
}
BENCHMARK(BM_CopyAnimal)->Unit(benchmark::kMicrosecond);

// Unlike loadWorldMs, this writes the count unconditionally, so the pointer must not be null.
double loadJungleMs(std::size_t* objects) {
    Engine engine;
    engine.registerScene("Jungle", [](Scene&) { content::buildSceneFile("Jungle"); });
    const auto a = std::chrono::steady_clock::now();
    engine.loadSceneNow("Jungle");
    const auto b = std::chrono::steady_clock::now();
    *objects = engine.objectCount();
    return std::chrono::duration<double, std::milli>(b - a).count();
}

void BM_LoadWorld(benchmark::State& state) {
    // The benchmark times the whole call, including the engine's construction and teardown, while
    // the METRIC line uses the returned load time alone.
    for (auto _ : state) benchmark::DoNotOptimize(loadWorldMs(nullptr));
}
BENCHMARK(BM_LoadWorld)->Unit(benchmark::kMillisecond)->Iterations(3);

void printMetrics() {
    {
        // The block ends this engine's life before the loads below create their own.
        Engine engine;
        GameObject& original = buildAnimalTemplate();
        std::vector<GameObject*> copies;
        // The copies stay alive here, so the scene grows with every sample. The median keeps an
        // occasional regrowth of the vector from skewing the figure.
        const double ns = apex::bench::medianNs(
            [&] { copies.push_back(engine.instantiate(original, {0, 0, 0}, glm::quat(1, 0, 0, 0))); }, 201);
        std::printf("METRIC copy_us %.1f us\n", ns / 1000.0);
    }
    std::size_t objects = 0;
    std::vector<double> runs;
    // Each run overwrites the count, so the last one is printed.
    for (int i = 0; i < 5; ++i) runs.push_back(loadWorldMs(&objects));
    std::sort(runs.begin(), runs.end());
    std::printf("METRIC scene_load_ms %.0f ms\n", runs[runs.size() / 2]);
    std::printf("METRIC scene_load_objects %zu objects\n", objects);
    std::vector<double> jungle;
    std::size_t jungleObjects = 0;
    for (int i = 0; i < 3; ++i) jungle.push_back(loadJungleMs(&jungleObjects));
    std::sort(jungle.begin(), jungle.end());
    // Index 1 is the middle of exactly three sorted runs; change it if the loop's count changes.
    std::printf("METRIC jungle_load_ms %.0f ms\n", jungle[1]);
    std::printf("METRIC jungle_load_objects %zu objects\n", jungleObjects);
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before any scene loads, since scene text names its components by type.
    content::registerComponentTypes();
    return apex::bench::runThenPrint(argc, argv, printMetrics);
}
