/*
 * Opens an SDL window with an OpenGL context, passes its events to the input layer and draws an
 * engine's scene into it. tryOpen fills an Impl step by step and wraps it in a WindowApp once the
 * renderers have started; when a step fails, the Impl's destructor releases what was made so far.
 * Afterwards pumpEvents and render work on the same Impl, sharing its size, focus and frame pacer.
 * saveScreenshot redraws the engine that render last saw, so that engine must still be alive.
 */
#include "platform/render/WindowApp.h"

#include <chrono>
#include <thread>

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Settings.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/render/FramePacer.h"
#include "platform/render/RenderStats.h"
#include "platform/render/MixerAudio.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SdlPart.h"
#include "platform/render/SdlInput.h"
#include "platform/render/UiRenderer.h"
#include "platform/render/WorldRenderer.h"

namespace apex {

// Must be created after the video subsystem has started, since its destructor stops that
// subsystem. The window and context stay null if opening fails before they are made.
struct WindowApp::Impl {
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<WorldRenderer> worldRenderer = std::make_unique<WorldRenderer>();
    std::unique_ptr<UiRenderer> uiRenderer = std::make_unique<UiRenderer>();
    // Bound to the objects made just above, so the two owning pointers must be declared first and
    // never be given another object.
    WorldRenderer& world = *worldRenderer;
    UiRenderer& ui = *uiRenderer;
    std::unique_ptr<SdlInput> input;
    std::unique_ptr<MixerDevice> sound;
    bool focused = true;
    bool fullscreen = false;
    int width = 0;
    int height = 0;
    // Not owned: render sets it on each frame, and saveScreenshot draws from it.
    Engine* lastEngine = nullptr;
    FramePacer pacer{0, true, 0};

    ~Impl() {
        // GL objects go while their context is still current.
        sound.reset();
        input.reset();
        uiRenderer.reset();
        worldRenderer.reset();
        // The context goes before the window it was made for. Either can be null here after a
        // failed opening.
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        stopSdlPart(SDL_INIT_VIDEO);
    }

    void refreshSize() {
        // Asks for pixels, not window units; the two differ on high-density displays, and the
        // renderers need pixels.
        SDL_GL_GetDrawableSize(window, &width, &height);
        Screen::setSize(width, height);
    }

    // The game is played in landscape: a window dragged taller than wide snaps back.
    void keepLandscape(const int w, const int h) {
        // Dragged to 700x900, the window becomes 700x393, as 700 * 9 / 16 is cut to a whole
        // number. A square window is left alone.
        if (fullscreen || h <= w) return;
        SDL_SetWindowSize(window, w, w * 9 / 16);
    }

    // Each engine's audio layer plays through the device once the window sees it.
    void connectSound(Engine& engine) {
        if (!sound) return;
        AudioSystem& audio = engine.system<AudioSystem>();
        // render comes through here every frame, so the type check keeps a backend that already
        // plays through the mixer from being replaced each time.
        if (!dynamic_cast<MixerAudioBackend*>(&audio.backend())) audio.setBackend(std::make_unique<MixerAudioBackend>(*sound));
    }

    void draw(Engine& engine) {
        RenderStats& stats = RenderStats::of(engine);
        world.render(engine, width, height, stats);
        ui.render(engine, width, height, world.textures(), world.frame(), input.get() ? &input->touchControls() : nullptr,
                  stats);
    }

    // Pixels per window unit, for turning event positions into drawable ones: a 2560 pixel wide
    // drawable in a 1280 wide window gives 2. A side reported as zero gives 1 instead of a
    // division by zero.
    glm::vec2 pixelScale() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return {w > 0 ? static_cast<float>(width) / w : 1.0f, h > 0 ? static_cast<float>(height) / h : 1.0f};
    }
};

// Each setting falls back to the default already in the struct. The title, gles and audio are not
// read from the settings, so callers set those themselves.
WindowOptions WindowOptions::fromSettings() {
    WindowOptions o;
    o.width = static_cast<int>(Settings::getInt("window.width", o.width));
    o.height = static_cast<int>(Settings::getInt("window.height", o.height));
    o.fullscreen = Settings::getBool("window.fullscreen", o.fullscreen);
    o.vsync = Settings::getBool("window.vsync", o.vsync);
    o.frameCap = static_cast<int>(Settings::getInt("window.frame_cap", o.frameCap));
    return o;
}

WindowApp::WindowApp(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
WindowApp::~WindowApp() = default;

std::unique_ptr<WindowApp> WindowApp::open(const WindowOptions& options, std::string& error) {
    WindowOpening opening = tryOpen(options);
    if (!opening.window) error = opening.error;
    return std::move(opening.window);
}

WindowOpening WindowApp::tryOpen(const WindowOptions& options) {
    WindowOpening result;
    // Moves the result out, so its value has to be returned at once and result not used again.
    auto fail = [&](const WindowFailure failure, std::string error) {
        result.failure = failure;
        result.error = std::move(error);
        return std::move(result);
    };
    // Touch screens and mice each speak for themselves: no made-up clicks from taps.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(WindowFailure::NoDisplay,
                    std::string("could not start the video system (") + SDL_GetError() +
                        "); run with a display (DISPLAY set, or xvfb-run), SDL_VIDEODRIVER=offscreen, or --headless");
    // From here on each early return destroys the Impl, which also undoes the video start above.
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    // Tries one kind of context. On failure the window is null again, so a second try starts from
    // nothing.
    auto attempt = [&](const bool gles) {
        // Attributes outlive a failed try, so they are cleared before the next one sets its own.
        // They must also be set before the window is created, as SDL picks the window's pixel
        // format from them.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
        if (!impl->window) return false;
        impl->context = SDL_GL_CreateContext(impl->window);
        if (impl->context) return true;
        SDL_DestroyWindow(impl->window);
        impl->window = nullptr;
        return false;
    };
    // The requested API goes first and the other is the fallback. If both fail, the SDL error
    // reported comes from the second try.
    if (!attempt(options.gles) && !attempt(!options.gles))
        return fail(WindowFailure::NoContext,
                    std::string("could not create an OpenGL 3.3 or OpenGL ES 3.0 window (") + SDL_GetError() +
                        "); install Mesa's drivers (libgl1-mesa-dri) or run with --headless");
    impl->fullscreen = options.fullscreen;
    SDL_SetWindowMinimumSize(impl->window, 640, 360);
    bool vsync = options.vsync;
    // A refusal matters just when sync was wanted. Clearing vsync lets the pacer below know that
    // swapping will not hold the frames back.
    if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0 && vsync) {
        vsync = false;
        logDebug("This display cannot wait for vertical sync.");
    }
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(impl->window);
    // Stays 0 when the display or its mode cannot be read.
    const int refresh = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
    impl->pacer = FramePacer(options.frameCap, vsync, refresh);
    const std::string rate = std::to_string(static_cast<int>(impl->pacer.capHz()));
    if (options.frameCap > 0) logDebug("Frames are held to " + rate + " a second (window.frame_cap).");
    else if (impl->pacer.capHz() > 0)
        logDebug("Without vertical sync, frames are held to the display's " + rate +
                 " a second (window.frame_cap sets another rate).");
    impl->refreshSize();
    std::string why;
    // Needs the context that creating it made current. The interface is not started if the world
    // fails, so why keeps the first reason.
    if (!impl->world.init(why) || !impl->ui.init(why))
        return fail(WindowFailure::Renderer, "the renderer could not start: " + why);
    impl->input = std::make_unique<SdlInput>();
    if (options.audio && Settings::getBool("audio.enabled", true)) {
        // A null device is no failure: the window still opens, and connectSound leaves the
        // engine's audio as it is.
        impl->sound = MixerDevice::open();
        if (impl->sound) MixerDevice::registerStandardClips();
    }
    // The constructor is private, which rules out make_unique here.
    result.window = std::unique_ptr<WindowApp>(new WindowApp(std::move(impl)));
    logDebug("Window " + std::to_string(result.window->width()) + "x" + std::to_string(result.window->height()) +
             " drawn by " + result.window->rendererName());
    return result;
}

bool WindowApp::pumpEvents() {
    Impl& s = *impl_;
    // Without an engine the queue is still emptied, so the window keeps answering and can be
    // closed.
    InputSystem* input = Engine::exists() ? &Engine::current().system<InputSystem>() : nullptr;
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                continue;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // May resize the window, so the drawable size is read after it.
                    s.keepLandscape(e.window.data1, e.window.data2);
                    s.refreshSize();
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // The game clock keeps going; the player's hands are elsewhere.
                    s.focused = false;
                    // While the focus is away, events no longer reach the input layer, so a key's
                    // release would be missed and the key would stay held.
                    if (input) s.input->releaseAll(*input);
                    if (s.sound) s.sound->pauseAll(true);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    s.focused = true;
                    if (s.sound) s.sound->pauseAll(false);
                } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    open = false;
                }
                continue;
            case SDL_KEYDOWN:
                // Repeats are left out, or holding the key would flip the mode over and over. The
                // first press is not passed on to the game.
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                    setFullscreen(!s.fullscreen);
                    continue;
                }
                break;
            default:
                break;
        }
        if (input && s.focused) s.input->handle(e, *input, s.pixelScale());
    }
    // Runs once after the queue is empty, and also without focus, which it is told about.
    if (input) s.input->syncPointer(*input, s.focused);
    return open;
}

void WindowApp::render(Engine& engine) {
    Impl& s = *impl_;
    s.lastEngine = &engine;
    s.connectSound(engine);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    s.draw(engine);
    SDL_GL_SwapWindow(s.window);
    // Read before shown() so that the comparison below logs just on the frame where the pacer's
    // verdict changes.
    const bool trustedVsync = !s.pacer.vsyncIgnored();
    if (const auto due = s.pacer.shown(std::chrono::steady_clock::now())) std::this_thread::sleep_until(*due);
    if (trustedVsync && s.pacer.vsyncIgnored())
        logDebug("Vertical sync does not hold the frames back here; they are held to the display's " +
                 std::to_string(static_cast<int>(s.pacer.capHz())) + " a second instead (window.frame_cap sets another rate).");
    RenderStats& stats = RenderStats::of(engine);
    ++stats.framesDrawn;
    // Taken after the swap and the sleep, so the time spent waiting belongs to this frame.
    stats.lastFrameEnd = std::chrono::steady_clock::now();
}

bool WindowApp::saveScreenshot(const std::string& path, std::string& error) {
    Impl& s = *impl_;
    // What was shown has been swapped away: draw the same scene again and read that.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Before the first render there is no scene to redraw, and the framebuffer is read as it
    // stands.
    if (s.lastEngine) s.draw(*s.lastEngine);
    glFinish();
    return writePng(readFramebuffer(s.width, s.height), path, error);
}

int WindowApp::width() const { return impl_->width; }
int WindowApp::height() const { return impl_->height; }
bool WindowApp::focused() const { return impl_->focused; }
bool WindowApp::fullscreen() const { return impl_->fullscreen; }

void WindowApp::setFullscreen(const bool on) {
    Impl& s = *impl_;
    // The flag changes only if SDL accepts the switch, so a refused request leaves fullscreen()
    // telling the truth.
    if (SDL_SetWindowFullscreen(s.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) s.fullscreen = on;
    s.refreshSize();
}

std::string WindowApp::rendererName() const {
    // glGetString returns null on an error, which is shown as a question mark.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(epoxy_is_desktop_gl() ? "OpenGL " : "") + (version ? version : "?") + ", " +
           (renderer ? renderer : "?");
}

}  // namespace apex
