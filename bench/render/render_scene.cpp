// Draws the render benchmark scene in a window for a number of frames, as fast as the
// machine allows (no vsync, no frame cap), and prints its METRIC lines at the end.
//
//   render_scene [--animals N] [--frames F] [--shadows 0|1] [--skinning auto|gpu|cpu] [--screenshot FILE]

#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/RenderBenchScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/render/WindowApp.h"

int main(int argc, char** argv) {
    int frames = 600;
    std::string screenshot;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i], value = argv[i + 1];
        if (arg == "--animals") apex::Settings::set("scene.animals", std::atoll(value.c_str()));
        else if (arg == "--shadows") apex::Settings::set("scene.shadows", std::atoll(value.c_str()));
        else if (arg == "--skinning") apex::Settings::set("render.skinning", value);
        else if (arg == "--frames") frames = std::atoi(value.c_str());
        else if (arg == "--screenshot") screenshot = value;
        else {
            std::fprintf(stderr, "render_scene: unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    apex::WindowOptions options;
    options.vsync = false;
    options.frameCap = -1;
    options.audio = false;
    options.title = "Apex render benchmark";
    std::string error;
    auto window = apex::WindowApp::open(options, error);
    if (!window) {
        std::fprintf(stderr, "render_scene: %s\n", error.c_str());
        return 1;
    }
    std::fprintf(stderr, "render_scene: %s\n", window->rendererName().c_str());
    // Which path the animals are skinned on, for the figures' reader (not a figure itself).
    for (const std::string& line : apex::Log::lines())
        if (line.starts_with("Animals are skinned on the ")) std::printf("render_scene: %s\n", line.c_str());
    {
        apex::Engine engine;
        apex::registerRenderBenchScene(engine);
        engine.loadSceneNow(apex::kRenderBenchScene);
        for (int f = 0; f < frames && window->pumpEvents(); ++f) {
            engine.step(1.0 / 60.0);
            window->render(engine);
        }
        if (!screenshot.empty() && !window->saveScreenshot(screenshot, error)) {
            std::fprintf(stderr, "render_scene: %s\n", error.c_str());
            return 1;
        }
    }  // the scene's end prints the figures
    return 0;
}
