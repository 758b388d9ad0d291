// The real window, drawn offscreen: a sandbox-like scene checked by its pixels, the
// UI answering clicks that come through the device layer, and the phone's shader dialect.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>
#include <dlfcn.h>
#include <stb_image.h>

#include "content/ContentTypes.h"
#include "content/SceneFiles.h"
#include "content/Scenes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/physics/TerrainData.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleCloud.h"
#include "platform/render/Portraits.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelAnimal.h"
#include "platform/render/SkinnedAnimal.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderStats.h"
#include "platform/render/TerrainRenderer.h"
#include "platform/render/WindowApp.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace apex {
namespace {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

struct Shot {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    // Mean colour of a rectangle.
    Rgb mean(const int x0, const int y0, const int x1, const int y1) const {
        Rgb m;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = &px[(static_cast<std::size_t>(y) * w + x) * 3];
                m.r += p[0], m.g += p[1], m.b += p[2];
            }
        const double n = static_cast<double>(x1 - x0) * (y1 - y0);
        return {m.r / n, m.g / n, m.b / n};
    }
    double spread(const int x0, const int y0, const int x1, const int y1) const {
        const Rgb m = mean(x0, y0, x1, y1);
        double v = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = &px[(static_cast<std::size_t>(y) * w + x) * 3];
                v += std::pow(p[0] - m.r, 2) + std::pow(p[1] - m.g, 2) + std::pow(p[2] - m.b, 2);
            }
        return std::sqrt(v / (static_cast<double>(x1 - x0) * (y1 - y0)));
    }
};

// Closing the window unloads Mesa's software driver; what the driver still held then
// looks lost to the leak checker. Keeping the driver loaded for the whole run avoids that.
// The driver sits in the folder of this processor's libraries (/usr/lib/aarch64-linux-gnu on a
// phone's), so every such folder is tried: one built for another processor does not load.
void keepSoftwareDriverLoaded() {
    std::vector<std::filesystem::path> paths = {"/usr/lib64/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"};
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib", ec))
        if (entry.is_directory(ec)) paths.insert(paths.begin(), entry.path() / "dri" / "swrast_dri.so");
    for (const auto& path : paths)
        if (std::filesystem::exists(path, ec) && dlopen(path.c_str(), RTLD_NOW | RTLD_NODELETE)) return;
}

// Only a machine that cannot make a GL context skips; a context that cannot run the
// game's shaders is a failure.
std::unique_ptr<WindowApp> openOrSkip(const WindowOptions& options, std::string& skipped) {
    WindowOpening opening = WindowApp::tryOpen(options);
    if (opening.failure == WindowFailure::NoDisplay || opening.failure == WindowFailure::NoContext)
        skipped = "no GL context can be made here: " + opening.error;
    else
        EXPECT_TRUE(opening.window) << opening.error;
    return std::move(opening.window);
}

void prepareDisplay() {
    // Offscreen even when a display is there: windows of tests run side by side would take
    // the focus from each other (and a window without focus ignores the player).
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // With a display but no desktop session (xvfb-run), SDL's look for the session's message
    // bus would start one up and leave its leftovers to the leak checker.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    keepSoftwareDriverLoaded();
}

class Window : public ::testing::Test {
protected:
    static void SetUpTestSuite() { prepareDisplay(); }
    void SetUp() override {
        WindowOptions o;
        o.vsync = false;
        o.frameCap = -1;
        std::string skipped;
        window = openOrSkip(o, skipped);
        if (!skipped.empty()) GTEST_SKIP() << skipped;
        ASSERT_TRUE(window);
        engine = std::make_unique<Engine>();
    }
    void TearDown() override {
        engine.reset();
        window.reset();
    }
    // APEX_TEST_SHOTS=DIR keeps the pictures there, for a person to look at.
    Shot shoot() {
        const char* keep = std::getenv("APEX_TEST_SHOTS");
        const std::string name = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                                 std::to_string(shots_++) + ".png";
        const std::string path =
            (keep ? std::filesystem::path(keep) / name
                  : std::filesystem::temp_directory_path() / ("apex-render-" + std::to_string(getpid()) + ".png"))
                .string();
        std::string error;
        EXPECT_TRUE(window->saveScreenshot(path, error)) << error;
        Shot s;
        int n = 0;
        unsigned char* data = stbi_load(path.c_str(), &s.w, &s.h, &n, 3);
        if (data) s.px.assign(data, data + static_cast<std::size_t>(s.w) * s.h * 3);
        stbi_image_free(data);
        if (!keep) std::filesystem::remove(path);
        return s;
    }
    void frames(const int n) {
        for (int i = 0; i < n; ++i) {
            window->pumpEvents();
            engine->step(1.0 / 60.0);
            window->render(*engine);
        }
    }
    Camera& mainCamera() {
        GameObject& cam = engine->createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().localPosition = {0, 6, 14};
        cam.transform().lookAt({0, 1, -4});
        Camera& c = cam.addComponent<Camera>();
        c.farClipPlane = 300;
        return c;
    }

    // A map camera 50 units over `below`, cleared magenta, drawing into a 64-pixel picture
    // that a 200-pixel panel shows in the screen's top left corner.
    Camera& mapInCorner(const glm::vec3& below) {
        const TextureRef picture = Texture::target(64, 64, "Minimap");
        GameObject& mm = engine->createObject("MinimapCam");
        mm.transform().localPosition = below + glm::vec3(0, 50, 0);
        mm.transform().lookAt(below, {0, 0, -1});
        Camera& minimap = mm.addComponent<Camera>();
        minimap.orthographic = true;
        minimap.clearFlags = CameraClear::Color;
        minimap.backgroundColor = {1.0f, 0.0f, 1.0f, 1.0f};
        minimap.targetTexture = picture;
        GameObject& canvas = engine->createObject("Canvas");
        canvas.addComponent<Canvas>();
        canvas.addComponent<RectTransform>().stretchToParent();
        GameObject& panel = engine->createObject("mapPnl");
        panel.setParent(&canvas);
        panel.addComponent<RectTransform>().place({0, 0}, {0, 0}, {200, 200});
        Image& image = panel.addComponent<Image>();
        image.sprite.shape = SpriteShape::Picture;
        image.sprite.texture = picture;
        return minimap;
    }

    std::unique_ptr<WindowApp> window;
    std::unique_ptr<Engine> engine;
    int shots_ = 0;
};

// The rigged animals are skinned on the GPU or on the CPU (render.skinning): both must draw
// the same animals in the same poses, so their tests run once for each.
class SkinnedWindow : public Window, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        Settings::set("render.skinning", std::string(GetParam()));
        Log::clear();
        Window::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const std::string upper = std::string(GetParam()) == "gpu" ? "GPU" : "CPU";
        ASSERT_TRUE(Log::contains("Animals are skinned on the " + upper)) << "the renderer took the path asked for";
    }
    void TearDown() override {
        Window::TearDown();
        Settings::set("render.skinning", std::string("auto"));
    }
};

INSTANTIATE_TEST_SUITE_P(Paths, SkinnedWindow, ::testing::Values("gpu", "cpu"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

TEST_F(Window, SandboxSceneShowsSkyGroundAnimalsAndUi) {
    int clicks = 0;
    content::registerComponentTypes();
    engine->registerScene("Sandbox", [&](Scene&) {
        // The Sandbox's ground, sun, trees and animals, seen from this test's own camera,
        // under this test's own panel.
        ASSERT_TRUE(content::buildSceneFile("Sandbox"));
        engine->findByPath("Canvas")->setActive(false);
        engine->findByPath("Main Camera")->setActive(false);
        // A panel with a button in the top-left corner of the reference screen.
        GameObject& canvas = GameObject::create("Canvas");
        canvas.addComponent<Canvas>();
        canvas.addComponent<RectTransform>().stretchToParent();
        GameObject& panel = GameObject::create("Panel");
        panel.setParent(&canvas, false);
        panel.addComponent<RectTransform>().place({0, 0}, {20, 20}, {300, 200});
        panel.addComponent<Image>().color = {0.9f, 0.1f, 0.1f, 1.0f};
        GameObject& button = GameObject::create("Button");
        button.setParent(&panel, false);
        button.addComponent<RectTransform>().place({0, 0}, {50, 120}, {200, 60});
        button.addComponent<Image>().color = {0.1f, 0.1f, 0.9f, 1.0f};
        button.addComponent<Button>().onClick.addListener([&] { ++clicks; });
        GameObject& label = GameObject::create("Label");
        label.setParent(&button, false);
        label.addComponent<RectTransform>().stretchToParent();
        Text& text = label.addComponent<Text>();
        text.text = "Play";
        text.fontSize = 32;
        text.color = {1, 1, 1, 1};
        text.alignment = TextAnchor::MiddleCenter;
    });
    engine->loadSceneNow("Sandbox");
    mainCamera();
    frames(20);
    const Shot s = shoot();
    ASSERT_EQ(s.w, 1280);
    ASSERT_EQ(s.h, 720);

    const Rgb sky = s.mean(600, 5, 1270, 40);
    const Rgb ground = s.mean(400, 640, 1270, 715);
    const Rgb panel = s.mean(30, 30, 300, 100);
    const Rgb button = s.mean(80, 145, 120, 170);
    EXPECT_GT(sky.b, sky.r + 20) << "the sky is blue";
    EXPECT_GT(ground.g, ground.b + 20) << "the ground is green";
    EXPECT_GT(panel.r, 200);
    EXPECT_LT(panel.g, 60);
    EXPECT_GT(button.b, 180);
    EXPECT_LT(button.r, 60);
    // The caption is drawn: white letters on the blue button.
    EXPECT_GT(s.mean(190, 142, 290, 182).r, button.r + 20);
    // The world in the middle has things in it (animals, trees, shadows), not one flat colour.
    EXPECT_GT(s.spread(340, 250, 940, 520), 12.0);
    // A rigged animal is one object, the primitive stand-in eleven.
    EXPECT_GT(RenderStats::of(*engine).objectsDrawn, 20u);

    // A click through the device layer reaches the button's listeners; a click made up
    // from a touch does not.
    auto press = [](const int x, const int y, const Uint32 which) {
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = which;
            e.button.x = x;
            e.button.y = y;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            SDL_PushEvent(&e);
        }
    };
    press(170, 170, SDL_TOUCH_MOUSEID);
    frames(2);
    EXPECT_EQ(clicks, 0);
    press(170, 170, 0);
    frames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_P(SkinnedWindow, ARiggedTigerIsDrawnSkinnedAndShadowed) {
    SkinnedAnimal* tiger = nullptr;
    engine->registerScene("Stage", [&](Scene&) {
        GameObject& sun = GameObject::create("Sun");
        sun.addComponent<Light>().setDirection({0.3f, -1.0f, -0.4f});
        GameObject& floor = GameObject::create("Floor");
        floor.addComponent<MeshRenderer>(Mesh::plane(20.0f, 20.0f), Material::make(glm::vec3(0.5f), "Floor"));
        ModelAnimalSpec spec;
        spec.species = "tiger";
        GameObject& cat = buildModelAnimal(spec);
        // Side on: the camera looks along -Z, the tiger faces +X.
        cat.transform().localRotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0));
        tiger = cat.getComponent<SkinnedAnimal>();
    });
    engine->loadSceneNow("Stage");
    ASSERT_NE(tiger, nullptr) << "content/animals/tiger.glb loads";
    GameObject& cam = engine->createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().localPosition = {0.0f, 0.8f, 4.5f};
    cam.transform().lookAt({0.0f, 0.6f, 0.0f});
    Camera& camera = cam.addComponent<Camera>();
    camera.clearFlags = CameraClear::Color;
    camera.backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
    frames(3);
    const Shot s = shoot();
    // The middle of the picture is the tiger's orange coat, not the blue behind it or the grey floor.
    const Rgb coat = s.mean(580, 280, 700, 320);
    EXPECT_GT(coat.r, coat.b + 40) << "the coat is orange: " << coat.r << " " << coat.g << " " << coat.b;
    const Rgb behind = s.mean(0, 0, 200, 60);
    EXPECT_GT(behind.b, 200);
    EXPECT_LT(behind.r, 40);
    // Its shadow falls on the floor under it: darker than the floor off to the side.
    const Rgb under = s.mean(760, 430, 840, 440);
    const Rgb aside = s.mean(40, 660, 140, 700);
    EXPECT_LT(under.g, aside.g - 15) << "shadow " << under.g << " vs floor " << aside.g;
    EXPECT_GE(RenderStats::of(*engine).triangles, tiger->model->triangleCount());

    // Dying, it lies down: the coat leaves the top of where it stood.
    const Rgb back = s.mean(580, 270, 700, 290);
    tiger->play("death");
    frames(120);
    const Shot lying = shoot();
    const Rgb backLying = lying.mean(580, 270, 700, 290);
    EXPECT_LT(backLying.r - backLying.b, back.r - back.b - 30) << "the back dropped out of the picture";
}

// Rigged animals of one kind go out together, many to a draw: each still stands at its own
// place in its own pose, in a herd larger than one draw holds.
TEST_P(SkinnedWindow, EveryAnimalOfALargeHerdStandsWhereItIsInItsOwnPose) {
    std::vector<SkinnedAnimal*> herd;
    engine->registerScene("Stage", [&](Scene&) {
        GameObject& sun = GameObject::create("Sun");
        sun.addComponent<Light>().setDirection({0.3f, -1.0f, -0.4f});
        for (int i = 0; i < 40; ++i) {
            ModelAnimalSpec spec;
            spec.species = "tiger";
            spec.name = "Tiger" + std::to_string(i);
            GameObject& cat = buildModelAnimal(spec);
            cat.transform().localPosition = {-22.5f + 5.0f * static_cast<float>(i % 10), 0.0f, -10.5f + 7.0f * static_cast<float>(i / 10)};
            // Side on to the camera above, so a lying animal shows less of its back.
            cat.transform().localRotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0));
            herd.push_back(cat.getComponent<SkinnedAnimal>());
        }
    });
    engine->loadSceneNow("Stage");
    ASSERT_EQ(herd.size(), 40u);
    ASSERT_NE(herd.front(), nullptr) << "content/animals/tiger.glb loads";
    GameObject& cam = engine->createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().localPosition = {0.0f, 45.0f, 0.01f};
    cam.transform().lookAt({0.0f, 0.0f, 0.0f});
    Camera& camera = cam.addComponent<Camera>();
    camera.clearFlags = CameraClear::Color;
    camera.backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
    // Every third animal dies and lies down; the others stand.
    for (std::size_t i = 0; i < herd.size(); i += 3) herd[i]->play("death");
    frames(150);
    const Shot s = shoot();
    // The pixels of coat round where each animal stands (the blue shows everywhere else).
    const auto cover = [&](const SkinnedAnimal& a) {
        const glm::vec3 at = camera.worldToScreenPoint(a.transform().position());
        int n = 0;
        for (int dy = -28; dy <= 28; ++dy)
            for (int dx = -28; dx <= 28; ++dx) {
                const int x = static_cast<int>(at.x) + dx, y = static_cast<int>(at.y) + dy;
                if (x < 0 || y < 0 || x >= s.w || y >= s.h) continue;
                const Rgb p = s.mean(x, y, x + 1, y + 1);
                n += p.r > p.b ? 1 : 0;
            }
        return n;
    };
    for (std::size_t i = 0; i < herd.size(); ++i) EXPECT_GT(cover(*herd[i]), 60) << "tiger " << i << " is where it stands";
    // Seen from above, a standing animal shows its back, a lying one its flank: more coat.
    for (std::size_t i = 0; i + 1 < herd.size(); i += 3)
        EXPECT_GT(cover(*herd[i]), cover(*herd[i + 1]) * 3 / 2) << "tiger " << i << " lies, " << i + 1 << " stands";
}

TEST_F(Window, KeysReachTheInputLayerAndFocusLossLetsGo) {
    engine->loadSceneNow(engine->activeScene().name);
    auto key = [](const SDL_Keycode k, const Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    };
    key(SDLK_j, SDL_KEYDOWN);  // J attacks; the letter A steers left
    key(SDLK_RIGHT, SDL_KEYDOWN);
    frames(1);
    EXPECT_TRUE(Input::getKeyDown("A"));
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 1.0f);
    Input::setPointerLocked(true);
    key(SDLK_ESCAPE, SDL_KEYDOWN);
    frames(1);
    EXPECT_FALSE(Input::pointerLocked()) << "Escape hands the pointer back";
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&lost);
    frames(2);
    EXPECT_FALSE(Input::getKey("A"));
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.0f);
}

TEST_F(Window, MinimapCornerAndHiddenMainCamera) {
    engine->loadSceneNow(engine->activeScene().name);
    Camera& main = mainCamera();
    main.clearFlags = CameraClear::Color;
    main.backgroundColor = {0.0f, 1.0f, 0.0f, 1.0f};
    GameObject& mm = engine->createObject("MinimapCamera");
    mm.transform().localPosition = {0, 50, 0};
    mm.transform().lookAt({0, 0, 0}, {0, 0, -1});
    Camera& minimap = mm.addComponent<Camera>();
    minimap.rect = {0.75f, 0.0f, 0.25f, 0.25f};
    minimap.depth = 1;
    minimap.orthographic = true;
    minimap.clearFlags = CameraClear::Color;
    minimap.backgroundColor = {1.0f, 0.0f, 1.0f, 1.0f};
    frames(1);
    Shot s = shoot();
    const Rgb corner = s.mean(970, 10, 1270, 170), rest = s.mean(10, 200, 900, 700);
    EXPECT_GT(corner.r, 200);
    EXPECT_GT(corner.b, 200);
    EXPECT_LT(corner.g, 40);
    EXPECT_GT(rest.g, 200);
    EXPECT_LT(rest.r, 40);
    // The main camera's object hidden: it draws nothing; the minimap still does.
    main.gameObject().setActive(false);
    frames(1);
    s = shoot();
    EXPECT_LT(s.mean(10, 200, 900, 700).g, 10);
    EXPECT_GT(s.mean(970, 10, 1270, 170).r, 200);
}

// The save's banner keeps off the top of the screen, where the menus put the game's name,
// the player's name and coins, and off the main menu's buttons down the left.
TEST_F(Window, TheSaveBannerSitsAtTheBottomOffTheMenusBars) {
    engine->loadSceneNow(engine->activeScene().name);
    Camera& main = mainCamera();
    main.clearFlags = CameraClear::Color;
    main.backgroundColor = {0.0f, 1.0f, 0.0f, 1.0f};
    Application::setBanner("Progress is not being saved (the disk is full). Free some disk space; the game keeps "
                           "trying. 18 changes wait; the save holds 0 coins, not 777.");
    frames(1);
    const Shot s = shoot();
    Application::setBanner({});
    EXPECT_GT(s.mean(0, 0, 1280, 120).g, 250);   // the top: name and coin bars
    EXPECT_GT(s.mean(60, 190, 540, 645).g, 250);  // the main menu's buttons
    const Rgb banner = s.mean(400, 690, 880, 708);
    EXPECT_GT(banner.r, 90);
    EXPECT_LT(banner.g, 120);
}

TEST_F(Window, ACameraDrawsIntoAPictureAnImageShowsAndParticlesGlowOverTheWorld) {
    engine->loadSceneNow(engine->activeScene().name);
    Camera& main = mainCamera();
    main.clearFlags = CameraClear::Color;
    main.backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
    mapInCorner({0, 0, 0});
    frames(1);
    Shot s = shoot();
    const Rgb map = s.mean(20, 20, 180, 180), middle = s.mean(600, 320, 680, 400);
    EXPECT_GT(map.r, 200);
    EXPECT_GT(map.b, 200);
    EXPECT_LT(map.g, 40);
    // The picture's camera is not a corner of the screen: the world shows everywhere else.
    EXPECT_LT(s.mean(300, 20, 1270, 170).r, 100);

    // A large white speck just in front of the main camera.
    GameObject& sparks = engine->createObject("Sparks");
    auto& cloud = sparks.addComponent<ParticleCloud>();
    cloud.additive = true;
    ParticleVertex speck;
    speck.position = main.transform().position() + main.transform().forward() * 3.0f;
    speck.size = 2.0f;
    speck.color = {1.0f, 1.0f, 1.0f, 1.0f};
    cloud.particles.push_back(speck);
    frames(1);
    s = shoot();
    const Rgb lit = s.mean(600, 320, 680, 400);
    EXPECT_GT(lit.r, middle.r + 100);
    EXPECT_GT(lit.g, middle.g + 100);
}

// Streets and blocks that stand still are merged into one painted mesh; on the map they are
// as solid as anything else, not holes the world behind the map shows through, and a storm's
// haze does not blank the map.
TEST_F(Window, TheMapShowsStillMergedPartsSolidAndClearOfTheHaze) {
    engine->loadSceneNow(engine->activeScene().name);
    Camera& main = mainCamera();
    main.clearFlags = CameraClear::Color;
    main.backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
    Camera& minimap = mapInCorner({40, 0, 0});
    minimap.orthographicSize = 5.0f;
    // A slab under the map camera only, out of the main camera's sight.
    GameObject& slab = engine->createObject("Slab");
    slab.transform().localPosition = {40, 0, 0};
    slab.addComponent<MeshRenderer>(Mesh::box({8.0f, 0.5f, 8.0f}), Material::make(glm::vec3(0.1f, 0.8f, 0.1f), "Slab"));
    // Long enough unmoved for the slab to join the merged mesh.
    frames(static_cast<int>(DrawList::kStillFrames) + 2);
    const Rgb slabOnMap = shoot().mean(80, 80, 120, 120);
    EXPECT_GT(slabOnMap.g, 120);
    EXPECT_LT(slabOnMap.r, 80);
    EXPECT_LT(slabOnMap.b, 80);

    // A white-out that swallows everything past 2 m: the world's cameras see only haze, the
    // map drawn clear of it still shows the slab.
    RenderSettings& air = RenderSettings::of(*engine);
    air.fog = true;
    air.fogStart = 1.0f;
    air.fogEnd = 2.0f;
    air.fogColor = {1.0f, 1.0f, 1.0f};
    frames(1);
    EXPECT_GT(shoot().mean(80, 80, 120, 120).r, 200) << "a hazed map shows the haze";
    minimap.fog = false;
    frames(1);
    const Rgb clear = shoot().mean(80, 80, 120, 120);
    EXPECT_GT(clear.g, 120);
    EXPECT_LT(clear.r, 80);
}

// The sky runs from the haze at the horizon to a deeper blue overhead, not one flat colour.
TEST_F(Window, TheSkyDeepensFromTheHorizonUp) {
    engine->loadSceneNow(engine->activeScene().name);
    RenderSettings::of(*engine).cloudCover = 0.0f;  // a clear sky: the gradient alone
    Camera& camera = mainCamera();
    camera.transform().localPosition = {0, 2, 0};
    camera.transform().lookAt({0, 9, -20});
    camera.skyTop = {0.10f, 0.30f, 0.80f};
    camera.skyHorizon = {0.85f, 0.88f, 0.92f};
    engine->createObject("Sun").addComponent<Light>().setDirection({1.0f, -1.5f, -0.5f});
    frames(2);
    const Shot s = shoot();
    const Rgb top = s.mean(0, 0, 1280, 40), low = s.mean(0, 600, 1280, 640);
    EXPECT_GT(low.r, top.r + 40) << "near the horizon the sky is pale";
    EXPECT_GT(top.b, top.r + 60) << "overhead it is blue";
    // No banding into a few flat steps: each band of rows is paler than the one above.
    double last = -1.0;
    for (int y = 40; y < 600; y += 80) {
        const double r = s.mean(0, y, 1280, y + 8).r;
        EXPECT_GT(r, last + 3.0) << "row " << y;
        last = r;
    }
}

// A trunk's shadow starts at its foot: seen from straight above, the ground just past the
// trunk on the side away from the sun is dark all the way from the bark, and lit beside it.
TEST_F(Window, ATrunksShadowMeetsItsFoot) {
    engine->loadSceneNow(engine->activeScene().name);
    GameObject& ground = engine->createObject("Terrain");
    TerrainRenderer& t = ground.addComponent<TerrainRenderer>();
    t.data = TerrainData::fromFunction(65, 65, 1.0f, {0, 0, 0}, [](float, float) { return 0.0f; });
    t.color = {0.45f, 0.6f, 0.3f};
    t.layers.dirtAmount = 0.0f;
    engine->createObject("Trunk").addComponent<MeshRenderer>(Mesh::cylinder(0.35f, 0.3f, 3.0f),
                                                            Material::make(glm::vec3(0.4f, 0.27f, 0.15f)));
    // The sun shines toward +x: the shadow lies along +x from the foot, two units long.
    engine->createObject("Sun").addComponent<Light>().setDirection({1.0f, -1.5f, 0.0f});
    Camera& camera = mainCamera();
    camera.transform().localPosition = {0, 40, 0};
    camera.transform().lookAt({0, 0, 0}, {0, 0, -1});
    camera.orthographic = true;
    camera.orthographicSize = 3.0f;  // 120 pixels a unit; x to the right, z down the screen
    camera.farClipPlane = 100.0f;
    // Long enough for the trunk to count as still: its shadow then comes from the kept layer.
    frames(static_cast<int>(DrawList::kStillFrames) + 3);
    const Shot s = shoot();
    const auto brightness = [&](const float x, const float z) {
        const int px = 640 + static_cast<int>(x * 120.0f), py = 360 + static_cast<int>(z * 120.0f);
        const Rgb c = s.mean(px - 2, py - 2, px + 3, py + 3);
        return c.r + c.g + c.b;
    };
    const double lit = brightness(-0.8f, 0.0f);
    for (const float x : {0.45f, 0.7f, 1.2f, 1.7f})
        EXPECT_LT(brightness(x, 0.0f), lit * 0.75) << x << " units past the trunk's middle, in its shadow";
    EXPECT_GT(brightness(1.2f, 0.9f), lit * 0.85) << "beside the shadow, lit";
    EXPECT_GT(brightness(2.6f, 0.0f), lit * 0.85) << "past the shadow's end, lit";
}

// The animal choice and the level cards show pictures drawn from the animals and the lands:
// once a frame is drawn, the disc each picture starts as gives way to a lit model on a clear
// background.
TEST_F(Window, TheMenusPicturesAreDrawnFromTheAnimalsAndTheLands) {
    content::registerComponentTypes();
    content::registerScenes(*engine);
    struct Case {
        const char* scene;
        std::vector<std::string> images;
    };
    for (const Case& c : {Case{"MainMenu", {"MainMenu/ChoosePlayerPnl/Portrait0", "MainMenu/ChoosePlayerPnl/Portrait2"}},
                          Case{"LevelSelection", {"Canvas/JungleBtn/Picture", "Canvas/SnowBtn/Picture"}}}) {
        engine->loadSceneNow(c.scene);
        std::vector<TextureRef> pictures;
        std::vector<glm::vec4> discs;
        for (const std::string& path : c.images) {
            const GameObject* shown = engine->findByPath(path);
            ASSERT_NE(shown, nullptr) << path;
            pictures.push_back(shown->getComponent<Image>()->sprite.texture);
            ASSERT_TRUE(pictures.back()) << path;
            // The stand-in: one colour in a disc.
            discs.push_back(pictures.back()->pixel(pictures.back()->width / 2, pictures.back()->height / 2));
        }
        frames(2);
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            SCOPED_TRACE(c.images[i]);
            const Texture& picture = *pictures[i];
            ASSERT_GT(picture.version, 1u) << "the picture was drawn";
            int covered = 0, unlikeDisc = 0;
            for (int y = 0; y < picture.height; ++y)
                for (int x = 0; x < picture.width; ++x) {
                    const glm::vec4 p = picture.pixel(x, y);
                    if (p.a < 0.5f) continue;
                    ++covered;
                    if (glm::length(glm::vec3(p) - glm::vec3(discs[i])) > 0.15f) ++unlikeDisc;
                }
            const int all = picture.width * picture.height;
            EXPECT_GT(covered, all / 20) << "the model fills part of the picture";
            EXPECT_LT(covered, all * 9 / 10) << "with the clear background round it";
            EXPECT_LT(picture.pixel(0, 0).a, 0.1f);
            EXPECT_GT(unlikeDisc, covered / 2) << "lit and shaded, not the flat disc";
        }
    }
}

// Every shader, with the animals' skinning set and their placed set alike.
class WindowEs : public ::testing::TestWithParam<const char*> {
protected:
    void TearDown() override { Settings::set("render.skinning", std::string("auto")); }
};

INSTANTIATE_TEST_SUITE_P(Paths, WindowEs, ::testing::Values("gpu", "cpu"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

TEST_P(WindowEs, ShadersCompileForOpenGlEs) {
    prepareDisplay();
    Settings::set("render.skinning", std::string(GetParam()));
    Log::clear();
    WindowOptions o;
    o.gles = true;
    o.audio = false;
    o.frameCap = -1;
    std::string skipped;
    auto window = openOrSkip(o, skipped);
    if (!skipped.empty()) GTEST_SKIP() << skipped;
    ASSERT_TRUE(window);
    if (window->rendererName().find("OpenGL ES") == std::string::npos)
        GTEST_SKIP() << "the driver gave desktop OpenGL when ES was asked: " << window->rendererName();
    EXPECT_TRUE(Log::contains(std::string("Animals are skinned on the ") + (std::string(GetParam()) == "gpu" ? "GPU" : "CPU")));
    Engine engine;
    GameObject& cam = engine.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>();
    window->render(engine);  // every shader was built when the window opened
    SUCCEED();
}

}  // namespace
}  // namespace apex
