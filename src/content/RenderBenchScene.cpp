/*
 * Builds a repeatable scene for timing the renderer and prints the figures when it ends. The
 * registered builder reads the options, then lays out terrain, water, a herd, trees, rocks and a
 * HUD from fixed formulas and a seeded generator. From then on the driver component moves the herd
 * by frame number, takes starting readings once the warm-up is over, and refreshes the HUD. Its
 * destruction compares those readings with the renderer's statistics and prints METRIC lines, so
 * nothing is reported until the scene is torn down.
 */
#include "content/RenderBenchScene.h"
#include "content/PlainTree.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#if defined(__linux__)
#include <sys/resource.h>
#include <time.h>
#endif

#include "platform/core/GameObject.h"
#include "platform/core/Settings.h"
#include "platform/physics/TerrainData.h"
#include "platform/render/AnimalBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelAnimal.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderStats.h"
#include "platform/render/TerrainRenderer.h"
#include "platform/render/WaterSurface.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace apex {
namespace {

// Update 61 takes the starting readings, so a run needs at least 62 updates before it has figures
// to print.
constexpr int kWarmupFrames = 60;

// The game's memory as the system counts it, from /proc; 0 where there is none.
double residentMegabytes() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0.0;
    char line[256];
    // A sscanf that does not match leaves this alone, so a status without the VmRSS line also ends
    // as 0.
    double kb = 0.0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmRSS: %lf kB", &kb) == 1) break;
    std::fclose(f);
    // For example, 204800 kB gives 200 MB.
    return kb / 1024.0;
}

// Processor time so far, in ms: of every thread of the game (the software renderer's workers
// with it), and of this thread alone. Unlike frames a second, these hardly change when other
// programs share the machine. Negative where the system cannot tell.
struct CpuTimes {
    // The negative start marks a clock that could not be read. Whoever subtracts two readings must
    // check both first, as onDestroy does.
    double all = -1.0, main = -1.0;
};
CpuTimes cpuTimes() {
    CpuTimes t;
#if defined(__linux__)
    // User and system time are added together, in ms: 2 s and 500000 µs make 2500.
    rusage use{};
    if (getrusage(RUSAGE_SELF, &use) == 0)
        t.all = (use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1e3 + (use.ru_utime.tv_usec + use.ru_stime.tv_usec) * 1e-3;
    timespec own{};
    // This clock belongs to the calling thread, so two readings can be compared only if they were
    // taken on the same one.
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &own) == 0) t.main = own.tv_sec * 1e3 + own.tv_nsec * 1e-6;
#endif
    return t;
}

// The terrain is sampled from this function, and animals, trees and rocks take their height from
// it too, so changing it moves them all together. It stays between -2 and 2.
float groundHeight(const float x, const float z) { return 2.0f * std::sin(0.05f * x) * std::cos(0.05f * z); }

// The scatter's random numbers: the same sequence on every engine the scene is built for.
struct Lcg {
    std::uint32_t s = 12345;
    float next() {
        // The unsigned product wraps modulo 2^32, which the sequence depends on; a wider or signed
        // type would change it. From the seed 12345 the first state is 87628868, so the first
        // number is about 0.020.
        s = 1664525u * s + 1013904223u;
        return static_cast<float>(s) / 4294967296.0f;
    }
    // Picks a point in the square from -90 to 90, drawing again while it falls in the middle
    // square where the herd walks. (50, 0) is kept, since one coordinate outside 34 is enough;
    // (10, 20) is rejected. Rejected points use up numbers as well, so a change to these limits
    // shifts the whole scatter after it.
    glm::vec2 point() {
        glm::vec2 p;
        do {
            p.x = -90.0f + 180.0f * next();
            p.y = -90.0f + 180.0f * next();
        } while (std::abs(p.x) < 34.0f && std::abs(p.y) < 34.0f);
        return p;
    }
};

// One animal's circle and its offsets in angle and gait. The rig is borrowed, not owned, and
// pose() uses it without a null check, so it must be there for as long as the driver updates.
struct Walker {
    AnimalRig* rig;
    glm::vec2 centre;
    float theta0;
    float phase;
};

// Moves the herd from the frame number and keeps the HUD and the timing.
class RenderBenchDriver final : public Component {
public:
    std::vector<Walker> walkers;
    Handle<Text> hud;
    int animals = 0;

    void update() override {
        ++frame_;
        const auto now = std::chrono::steady_clock::now();
        // Time comes from the frame count, not the clock: frame 120 is always 2 s in. A slow
        // machine therefore draws the same poses as a fast one, and the figures compare like with
        // like.
        const float t = static_cast<float>(frame_) / 60.0f;
        for (const Walker& w : walkers) pose(w, t);
        // The first update has no earlier time stamp to measure from.
        if (frame_ > 1) {
            const double dt = std::chrono::duration<double>(now - last_).count();
            // A running average that takes a tenth of the new frame: 16 ms followed by a 26 ms
            // frame gives 14.4 + 2.6 = 17 ms. The first sample is taken whole, so the display need
            // not climb from zero.
            smoothed_ = smoothed_ <= 0.0 ? dt : smoothed_ * 0.9 + dt * 0.1;
        }
        last_ = now;
        // Frame k's time runs from the end of drawing frame k-1 to the end of drawing frame k.
        RenderStats& stats = RenderStats::of(Engine::current());
        // The end time and the frame count are read together, so the span and the count that
        // onDestroy works out cover the same frames. The update's own time is kept beside them for
        // runs that draw nothing.
        if (frame_ == kWarmupFrames + 1) {
            measureFrom_ = stats.lastFrameEnd;
            drawnAtStart_ = stats.framesDrawn;
            updatesFrom_ = now;
            cpuFrom_ = cpuTimes();
        }
        // Sampling starts one update after the readings above, because the build time seen here is
        // that of a frame already drawn.
        if (frame_ > kWarmupFrames + 1) {
            buildMicros_ += stats.buildMicros;
            ++buildSamples_;
        }
        // The HUD may be gone before the driver, so the handle is asked again on each update.
        if (Text* text = hud.get()) {
            char line[128];
            std::snprintf(line, sizeof line, "FPS %.1f   animals %d   frame %lld", smoothed_ > 0 ? 1.0 / smoothed_ : 0.0,
                          animals, static_cast<long long>(frame_));
            text->text = line;
        }
    }

    // Ends in one of three ways: a note that the run was too short, the headless frame time, or
    // the full set of figures. The two early returns also protect the divisions below, which need
    // at least one measured frame.
    void onDestroy() override {
        const RenderStats& stats = RenderStats::of(Engine::current());
        const long long measured = stats.framesDrawn - drawnAtStart_;
        if (frame_ <= kWarmupFrames + 1) {
            std::printf("RenderBench: no figures: %lld frames ran, and the first %d only warm up; give it more (--frames)\n",
                        frame_, kWarmupFrames + 1);
            std::fflush(stdout);
            return;
        }
        if (measured <= 0) {
            // Headless: the frames ran but nothing was drawn, so only the frame's own work can be timed.
            const double seconds = std::chrono::duration<double>(last_ - updatesFrom_).count();
            std::printf("METRIC render_headless_frame_ms %.3f ms\n",
                        seconds * 1000.0 / static_cast<double>(frame_ - kWarmupFrames - 1));
            std::printf("RenderBench: a headless run draws nothing, so it has no frame rate, draw calls or scene build "
                        "time to report; run it in a window for those (xvfb-run -a apex --scene RenderBench)\n");
            std::fflush(stdout);
            return;
        }
        const double seconds = std::chrono::duration<double>(stats.lastFrameEnd - measureFrom_).count();
        // 300 frames in 5 s give 16.667 ms, and the rate printed next is its inverse, 60 fps. It
        // is the mean over the run, not the smoothed value on the HUD.
        const double ms = seconds * 1000.0 / static_cast<double>(measured);
        std::printf("METRIC render_fps %.2f fps\n", 1000.0 / ms);
        std::printf("METRIC render_frame_ms %.3f ms\n", ms);
        // Draw calls and triangle counts are read once, as they stand at the end; the times are
        // averages.
        std::printf("METRIC render_draw_calls %d count\n", stats.drawCalls);
        // Counted to this frame's update, a frame short of the drawn ones; near enough over hundreds.
        const CpuTimes cpu = cpuTimes();
        if (cpu.all >= 0.0 && cpuFrom_.all >= 0.0)
            std::printf("METRIC render_cpu_ms %.2f ms\n", (cpu.all - cpuFrom_.all) / static_cast<double>(measured));
        if (cpu.main >= 0.0 && cpuFrom_.main >= 0.0)
            std::printf("METRIC render_main_cpu_ms %.2f ms\n", (cpu.main - cpuFrom_.main) / static_cast<double>(measured));
        if (buildSamples_ > 0)
            std::printf("METRIC render_scene_build_us %.1f us\n", buildMicros_ / static_cast<double>(buildSamples_));
        std::printf("METRIC render_tris_camera %zu count\n", stats.triangles);
        // Drawn into the sun's maps each frame (the moving casters), and held in the maps'
        // kept layers (the ground, trees and rocks, drawn again only when they change).
        std::printf("METRIC render_tris_shadow %zu count\n", stats.shadowTriangles + stats.keptShadowTriangles);
        std::printf("METRIC render_tris_shadow_per_frame %zu count\n", stats.shadowTriangles);
        if (const double rss = residentMegabytes(); rss > 0.0) std::printf("METRIC rss_mb %.1f MB\n", rss);
        std::fflush(stdout);
    }

private:
    // Sets the whole pose from t alone, adding nothing to the last one, so no error builds up over
    // a long run. The animal circles its centre at radius 1 and 0.5 radians a second, one round in
    // about 754 frames.
    static void pose(const Walker& w, const float t) {
        AnimalRig& rig = *w.rig;
        const float theta = w.theta0 + 0.5f * t;
        const glm::vec2 p = w.centre + glm::vec2(std::cos(theta), std::sin(theta));
        Transform& root = rig.transform();
        root.localPosition = {p.x, groundHeight(p.x, p.y), p.y};
        // Facing along the circle: forward (-Z) turns to the circle's tangent.
        const glm::vec3 tangent(-std::sin(theta), 0.0f, std::cos(theta));
        root.localRotation = glm::quatLookAt(tangent, glm::vec3(0, 1, 0));
        // A rigged animal walks by its own clip; the primitive stand-in is posed here.
        if (!rig.headPivot || !rig.tailPivot || !rig.hips[0]) return;
        const float phi = w.phase + 6.0f * t;
        for (int i = 0; i < 4; ++i) {
            // Diagonal legs swing together and the other pair the opposite way, as in a trot, up
            // to 0.5 radians to either side.
            const bool plus = i == 0 || i == 3;  // front-left and back-right
            rig.hips[static_cast<std::size_t>(i)]->transform().localRotation =
                glm::angleAxis((plus ? 0.5f : -0.5f) * std::sin(phi), glm::vec3(1, 0, 0));
        }
        // The head bobs at twice the leg rate, once for each half of the stride. The offset is
        // added to the rest position, not the current one, which keeps the head from drifting.
        Transform& head = rig.headPivot->transform();
        head.localPosition = rig.headRest + glm::vec3(0.0f, 0.05f * std::sin(2.0f * phi), 0.0f);
        head.localRotation = glm::angleAxis(0.1f * std::sin(2.0f * phi), glm::vec3(1, 0, 0));
        rig.tailPivot->transform().localRotation =
            glm::angleAxis(0.6f * std::sin(8.0f * t + w.phase), glm::vec3(0, 1, 0));
    }

    // Counts updates, whether or not they are drawn, and is 1 during the first.
    long long frame_ = 0;
    long long drawnAtStart_ = 0;
    // Seconds per frame; 0 means there is no sample yet, and the HUD then shows a rate of 0.
    double smoothed_ = 0.0;
    double buildMicros_ = 0.0;
    long long buildSamples_ = 0;
    std::chrono::steady_clock::time_point last_{};
    // The start of the drawn measurement; the one below serves headless runs, where no drawing
    // sets an end time.
    std::chrono::steady_clock::time_point measureFrom_{};
    std::chrono::steady_clock::time_point updatesFrom_{};
    CpuTimes cpuFrom_;
};

// Lays out the overlay and connects its text to the driver, which fills it in from the first
// update on.
void addHud(RenderBenchDriver& driver) {
    GameObject& canvas = GameObject::create("Canvas");
    canvas.addComponent<Canvas>();
    canvas.addComponent<RectTransform>().stretchToParent();

    GameObject& fps = GameObject::create("FpsText");
    fps.setParent(&canvas, false);
    fps.addComponent<RectTransform>().place({0, 0}, {10, 10}, {700, 30});
    Text& text = fps.addComponent<Text>();
    text.fontSize = 20;
    text.color = {1, 1, 1, 1};
    text.wrap = false;
    driver.hud = text;

    GameObject& panel = GameObject::create("Panel");
    panel.setParent(&canvas, false);
    panel.addComponent<RectTransform>().place({0, 0}, {1050, 10}, {220, 90});
    Image& back = panel.addComponent<Image>();
    back.color = {0.1f, 0.12f, 0.16f, 0.75f};
    back.sprite.name = "panel";
    back.sprite.shape = SpriteShape::Rounded;

    GameObject& button = GameObject::create("Menu");
    button.setParent(&panel, false);
    // Placed within the panel: 200 of its 220 units in width leave 10 on either side, and 40 + 40
    // of its 90 in height leave 10 beyond.
    button.addComponent<RectTransform>().place({0, 0}, {10, 40}, {200, 40});
    Image& face = button.addComponent<Image>();
    face.color = {0.95f, 0.75f, 0.25f, 1.0f};
    face.sprite.name = "button";
    face.sprite.shape = SpriteShape::Rounded;
    button.addComponent<Button>();
    GameObject& caption = GameObject::create("Text");
    caption.setParent(&button, false);
    caption.addComponent<RectTransform>().stretchToParent();
    Text& label = caption.addComponent<Text>();
    label.text = "Menu";
    label.fontSize = 20;
    label.bold = true;
    label.alignment = TextAnchor::MiddleCenter;
    label.color = {0.15f, 0.1f, 0.05f, 1.0f};
}

}  // namespace

// Settings that are absent leave the struct's own defaults standing.
RenderBenchOptions RenderBenchOptions::fromSettings() {
    RenderBenchOptions o;
    o.animals = static_cast<int>(Settings::getInt("scene.animals", o.animals));
    if (Settings::has("scene.shadows")) {
        // "--shadows 0" arrives as text or as a number, depending on how it was given.
        const std::string text = Settings::getString("scene.shadows", "");
        // The text is compared exactly, so just these three spellings switch shadows off and other
        // text leaves them on. With no text to read, the setting is taken as a number, where 0
        // means off.
        o.shadows = text.empty() ? Settings::getInt("scene.shadows", 1) != 0 : !(text == "0" || text == "false" || text == "off");
    }
    // A negative count becomes an empty herd, which the builder can lay out.
    if (o.animals < 0) o.animals = 0;
    return o;
}

void registerRenderBenchScene(Engine& engine) {
    // The options are read when the builder runs, not at registration, so settings changed in
    // between still count.
    engine.registerScene(kRenderBenchScene, [](Scene&) { buildRenderBenchScene(RenderBenchOptions::fromSettings()); });
}

// Creates everything between beginBuild and endBuild; a return added in the middle would leave the
// build open.
void buildRenderBenchScene(const RenderBenchOptions& options) {
    Engine& engine = Engine::current();
    engine.beginBuild();
    const glm::vec3 sky(0.53f, 0.72f, 0.92f);
    RenderSettings& look = RenderSettings::of(engine);
    look.ambientColor = {0.55f, 0.65f, 0.80f};
    look.ambientIntensity = 0.6f;
    look.fog = true;
    look.fogColor = sky;
    look.fogStart = 60.0f;
    // The fog ends at 250, well short of the far plane at 400, so distant things fade into the sky
    // colour before they could be clipped.
    look.fogEnd = 250.0f;
    look.shadows = options.shadows;
    look.shadowDistance = 100.0f;

    GameObject& cameraObject = GameObject::create("Main Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.transform().localPosition = {0, 25, 45};
    // The position has to be set first, since the direction to the target depends on it.
    cameraObject.transform().lookAt({0, 0, 0});
    Camera& camera = cameraObject.addComponent<Camera>();
    camera.fieldOfView = 60.0f;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 400.0f;
    // The sky's horizon is the clear colour the scene is specified with, and the fog's.
    camera.clearFlags = CameraClear::Sky;
    camera.backgroundColor = glm::vec4(sky, 1.0f);
    camera.skyHorizon = sky;
    camera.skyTop = {0.22f, 0.42f, 0.78f};

    GameObject& sun = GameObject::create("Sun");
    Light& light = sun.addComponent<Light>();
    light.setDirection({1.0f, -1.5f, -0.5f});
    light.color = {1.0f, 0.96f, 0.9f};
    light.castShadows = options.shadows;

    GameObject& ground = GameObject::create("Terrain");
    TerrainRenderer& terrain = ground.addComponent<TerrainRenderer>();
    // 257 samples one unit apart span 256 units.
    terrain.data = TerrainData::fromFunction(257, 257, 1.0f, {0, 0, 0}, groundHeight);
    terrain.color = {0.35f, 0.55f, 0.25f};

    GameObject& pond = GameObject::create("Water");
    // The ground dips to -2 at its lowest, so water at -1 shows only over the hollows.
    pond.transform().localPosition = {-96.0f, -1.0f, -96.0f};
    WaterSurface& water = pond.addComponent<WaterSurface>();
    water.size = {64.0f, 64.0f};
    water.color = {0.2f, 0.4f, 0.8f, 0.6f};
    water.waveHeight = 0.0f;

    GameObject& driverObject = GameObject::create("RenderBench");
    RenderBenchDriver& driver = driverObject.addComponent<RenderBenchDriver>();
    // This number is only for the HUD; the herd itself is counted from the options.
    driver.animals = options.animals;

    // The herd: the game's species, each in one skin, so every species is one instanced draw.
    // A species whose model is missing walks as the primitive stand-in, materials shared per kind.
    static const char* const species[8] = {"wolf", "tiger", "bear", "deer", "boar", "fox", "hare", "crocodile"};
    static const glm::vec3 bases[4] = {{0.55f, 0.35f, 0.20f}, {0.50f, 0.50f, 0.55f}, {0.80f, 0.65f, 0.40f}, {0.30f, 0.24f, 0.20f}};
    std::vector<MaterialRef> kinds[4];
    for (int k = 0; k < 4; ++k) kinds[k] = animalMaterials(bases[k], "Kind" + std::to_string(k));
    const int n = options.animals;
    // The smallest square grid that holds the herd, and at least one column so that an empty herd
    // does not divide by zero. 50 animals give 8 columns, 7.5 units apart.
    const int cols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n)))));
    const float spacing = 60.0f / static_cast<float>(cols);
    for (int i = 0; i < n; ++i) {
        ModelAnimalSpec spec;
        spec.species = species[i % 8];
        spec.name = "Animal" + std::to_string(i);
        spec.startClip = "walk";
        spec.standIn.name = spec.name;
        spec.standIn.materials = kinds[i % 4];
        spec.standIn.sphereHead = i % 2 == 0;
        GameObject& animal = buildModelAnimal(spec);
        // The half step puts each centre in the middle of its cell. With 8 columns, animal 9 is in
        // column 1 and row 1, at -30 + 7.5 * 1.5 = -18.75 on both axes.
        const glm::vec2 centre(-30.0f + spacing * (static_cast<float>(i % cols) + 0.5f),
                               -30.0f + spacing * (static_cast<float>(i / cols) + 0.5f));
        // Both offsets grow with the index, so neighbours start at different points of their
        // circles and out of step.
        driver.walkers.push_back({animal.getComponent<AnimalRig>(), centre, 2.399963f * static_cast<float>(i), 0.7f * static_cast<float>(i)});
    }

    // Trees and rocks draw from this one generator in turn. An extra tree or one more call to
    // next() moves all that follows, and figures from before and after no longer describe the same
    // scene.
    Lcg random;
    const MaterialRef bark = Material::make(glm::vec3(0.40f, 0.27f, 0.15f), "Bark");
    const MaterialRef leaves = Material::make(glm::vec3(0.15f, 0.40f, 0.15f), "Leaves");
    const MaterialRef stone = Material::make(glm::vec3(0.45f, 0.45f, 0.43f), "Stone");
    for (int i = 0; i < 30; ++i) {
        const glm::vec2 p = random.point();
        const float scale = 0.8f + 0.6f * random.next();
        GameObject& tree = content::buildPlainTree("Tree" + std::to_string(i), bark, leaves);
        tree.transform().localPosition = {p.x, groundHeight(p.x, p.y), p.y};
        tree.transform().localScale = glm::vec3(scale);
    }
    for (int i = 0; i < 30; ++i) {
        const glm::vec2 p = random.point();
        // The draws are separate statements because their order decides which number each gets.
        // With s at 1 a rock is scaled 1 to 1.5 across and 0.5 to 0.8 in height, so it comes out
        // flattened.
        const float s = 0.5f + 1.5f * random.next();
        const float sx = s * (1.0f + 0.5f * random.next());
        const float sy = s * (0.5f + 0.3f * random.next());
        const float sz = s * (1.0f + 0.5f * random.next());
        const float yaw = glm::two_pi<float>() * random.next();
        GameObject& rock = GameObject::create("Rock" + std::to_string(i));
        rock.transform().localPosition = {p.x, groundHeight(p.x, p.y), p.y};
        rock.transform().localRotation = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
        rock.transform().localScale = {sx, sy, sz};
        rock.addComponent<MeshRenderer>(Mesh::sphere(1.0f), stone);
    }
    addHud(driver);
    engine.endBuild();
}

}  // namespace apex
