#pragma once
// The game's window: opens it, turns the player's keyboard, mouse, gamepad and touch
// into the input layer's events, draws the active scene (world, UI, floating texts) and
// plays its sounds. Headless runs never create one.

#include <memory>
#include <string>

namespace apex {

class Engine;
class RenderStats;

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    // Frames a second at most; 0: the display's refresh unless vertical sync paces the
    // frames itself; negative: no cap at all (benchmarks).
    int frameCap = 0;
    std::string title = "Apex";
    bool gles = false;  // ask for OpenGL ES 3.0 instead of desktop OpenGL 3.3 (the phone's API)
    bool audio = true;  // false: never open a sound device (benchmarks)

    // window.width, window.height, window.fullscreen, window.vsync, window.frame_cap.
    static WindowOptions fromSettings();
};

class WindowApp;

// Why a window did not open. A machine without a display or without a GL context cannot
// show the game at all; a context that was made but cannot run the game's shaders is a
// fault of the game.
enum class WindowFailure { None, NoDisplay, NoContext, Renderer };

struct WindowOpening {
    std::unique_ptr<WindowApp> window;
    WindowFailure failure = WindowFailure::None;
    std::string error;  // what went wrong and what to do, when there is no window
};

class WindowApp {
public:
    // Opens the window and its GL context and builds the renderer.
    static WindowOpening tryOpen(const WindowOptions& options);
    // The same; on failure returns null and says why in `error`.
    static std::unique_ptr<WindowApp> open(const WindowOptions& options, std::string& error);
    ~WindowApp();
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    // Handles pending window and device events and feeds the input layer.
    // Returns false once the player closed the window.
    bool pumpEvents();
    // Draws the active scene and shows it (waiting for vsync or the frame cap).
    void render(Engine& engine);
    // Writes a PNG of what the window shows now.
    bool saveScreenshot(const std::string& path, std::string& error);

    int width() const;
    int height() const;
    bool focused() const;
    bool fullscreen() const;
    void setFullscreen(bool on);
    // "OpenGL 4.5 (Core Profile) Mesa 22.3.6, llvmpipe": what draws the game.
    std::string rendererName() const;

    struct Impl;

private:
    explicit WindowApp(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace apex
