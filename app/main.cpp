// Apex: boots the game headless or in a window, plays a script, writes the report.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "platform/core/ContentDir.h"
#include "AutoplayBot.h"
#include "GameHost.h"
#include "Options.h"
#include "Report.h"
#include "ScriptRunner.h"
#include "SettingsFile.h"
#include "content/Scenes.h"
#include "platform/core/core.h"
#include "platform/store/store.h"
#include "platform/ui/Application.h"

#ifdef APEX_WINDOW
#include "platform/render/MixerAudio.h"
#include "platform/render/SystemBrowser.h"
#include "platform/render/WindowApp.h"
#endif

namespace fs = std::filesystem;
using namespace apex;
using namespace apex::app;

namespace {

// A variable that is set but empty counts as unset; joining "apex" to an empty path would give a
// relative one, in whatever directory the run was started from.
fs::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "apex";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "apex";
    return fs::current_path() / "apex-data";
}

// A run that is watched plays differently every time (another loading tip, other rolls);
// a headless run, or one given --seed, repeats exactly.
unsigned long long chooseSeed(const Options& o, const bool headless) {
    if (o.seed) return *o.seed;
    if (headless) return 1;
    // The process id is mixed in from bit 40 up, so two processes that read the same clock value
    // still get different seeds.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<unsigned long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) ^
           (static_cast<unsigned long long>(getpid()) << 40);
}

// None of these calls names a store, so main makes the store current first. Coins are set to the
// given balance, not added to the saved one.
void writeSetUpToStore(const Options& o) {
    for (const auto& [k, v] : o.prefInts) Prefs::setInt(k, v);
    for (const auto& [k, v] : o.prefFloats) Prefs::setFloat(k, v);
    for (const auto& [k, v] : o.prefTexts) Prefs::setString(k, v);
    if (o.coins) Wallet::set("coins", *o.coins, "set from the command line");
}

}  // namespace

// Sets up in dependency order (options, settings, store, seed, script, engine, window), runs the
// frame loop, then writes the outputs that were asked for. Returns 2 for a bad option, override or
// scene name, 1 when the store, script, window or an output fails, and 0 otherwise.
int main(int argc, char** argv) {
    std::string error;
    const auto parsed = parseOptions(argc, argv, error);
    if (!parsed) {
        // A request for help arrives as a failed parse whose error is the word "help"; it is an
        // answer, not a mistake, so it goes to stdout with status 0.
        if (error == "help") {
            std::fputs(usageText(), stdout);
            return 0;
        }
        std::fprintf(stderr, "apex: %s\n%s", error.c_str(), usageText());
        return 2;
    }
    const Options& options = *parsed;

#ifndef APEX_WINDOW
    const bool headless = true;
    if (!options.headless) std::fprintf(stderr, "apex: this build has no window; running headless\n");
#else
    const bool headless = options.headless;
#endif
    Log::setMirrorToStderr(options.verbose || !headless);

    const fs::path dataDir = options.dataDir.empty() ? defaultDataDir() : fs::path(options.dataDir);
    // Defaults go in first, then the user's file, then the command line, so a later source can
    // replace an earlier one. All three come before the store is opened, which needs
    // store.starting_coins.
    applyDefaultSettings(contentDir(), !headless);
    loadSettingsFile(dataDir / "settings.toml");
    if (const auto errors = applyOverrides(options.settings); !errors.empty()) {
        for (const auto& e : errors) std::fprintf(stderr, "apex: %s\n", e.c_str());
        return 2;
    }

    StoreOptions storeOptions;
    storeOptions.startingCoins = static_cast<int>(Settings::getInt("store.starting_coins", 0));
    OpenResult opened = SaveStore::open(dataDir, storeOptions);
    if (!opened.store) {
        std::fprintf(stderr, "apex: %s\n", opened.error.c_str());
        return 1;
    }
    // The current store is a plain pointer; `opened` keeps the ownership until main returns, so it
    // must outlive everything that uses the store.
    SaveStore::setCurrent(opened.store.get());
    // A notice, unlike an error, comes with a usable store, so the run goes on.
    if (!opened.notice.empty()) {
        std::fprintf(stderr, "apex: %s\n", opened.notice.c_str());
        Settings::set("store.notice", opened.notice);  // shown on screen by the menu
    }
    writeSetUpToStore(options);
    const unsigned long long seed = chooseSeed(options, headless);
    // Seeded before the bot, the engine and the first scene exist, so what they draw while being
    // built repeats with the seed too.
    Random::seed(seed);

    ScriptRunner script;
    // Loaded before the engine and window are made, so a script that cannot be read ends the run
    // before a window appears.
    if (!options.script.empty() && !script.load(options.script, error)) {
        std::fprintf(stderr, "apex: %s\n", error.c_str());
        return 1;
    }

    std::unique_ptr<AutoplayBot> bot;
    // Any mode other than "quests" becomes free roam here.
    if (!options.autoplay.empty())
        bot = std::make_unique<AutoplayBot>(options.autoplay == "quests" ? AutoplayBot::Mode::Quests : AutoplayBot::Mode::FreeRoam,
                                            options.autoplayMinutes, options.autoplayLastQuest);

    int status = 0;
    {
        // The inner block destroys host, window and engine, in that order, while the store is
        // still current. `status` is declared outside so that it survives the block.
        Engine engine;
        content::registerScenes(engine);
        const std::string first = options.scene.empty() ? engine.sceneName(0) : options.scene;
        if (!engine.sceneIndex(first)) {
            std::fprintf(stderr, "apex: there is no scene '%s'; scenes:", first.c_str());
            for (int i = 0; i < engine.sceneCount(); ++i) std::fprintf(stderr, " %s", engine.sceneName(i).c_str());
            std::fprintf(stderr, "\n");
            return 2;
        }

#ifdef APEX_WINDOW
        // Stays null in a headless run, and the host is then given a null window.
        std::unique_ptr<WindowApp> window;
        if (!headless) {
            window = WindowApp::open(WindowOptions::fromSettings(), error);
            if (!window) {
                std::fprintf(stderr, "apex: %s\n", error.c_str());
                return 1;
            }
            Application::setUrlHandler(openInSystemBrowser);
        }
        // Without a sound device the game's sounds are still known by name, so props and
        // voices play (silently) and a script can count them.
        MixerDevice::registerStandardClips();
        GameHost host(engine, window.get());
#else
        GameHost host(engine);
#endif
        engine.loadSceneNow(first);

        // Headless, every frame lasts --dt, so a run with the same seed and script is the same
        // run. In a window a frame lasts as long as it took on the wall clock (the engine
        // clamps a long hitch), and --seconds counts game time at that real rate.
        // The bot plays until it is done (or --frames / --seconds end it sooner).
        const bool untilDone = !options.script.empty() || bot;
        // A negative limit means no limit. A window without --frames gets -1 and runs until
        // something inside the loop ends it.
        const long long frameLimit =
            headless || options.frames ? apex::app::frameLimit(options, untilDone) : -1;
        const bool timedWindow = !headless && !options.frames && options.seconds;

        using WallClock = std::chrono::steady_clock;
        const WallClock::time_point runStart = WallClock::now();
        WallClock::time_point frameStart = runStart;
        long long frame = 0;
        bool scripted = !options.script.empty();
        while (frameLimit < 0 || frame < frameLimit) {
            // The small tolerance lets a clock that is a rounding error short of the target count
            // as having reached it, instead of running one frame more.
            if (timedWindow && engine.clock().unscaledTime + 1e-9 >= *options.seconds) break;
            double dt = options.dt;
            if (!headless) {
                const WallClock::time_point now = WallClock::now();
                // The first frame has no earlier start to measure from, so it keeps --dt. Later
                // ones last as long as the time between two passes of the loop.
                if (frame > 0) dt = std::chrono::duration<double>(now - frameStart).count();
                frameStart = now;
            }
            if (scripted) {
                const auto s = script.beforeFrame(host, dt);
                if (s == ScriptRunner::Status::Failed) {
                    std::fprintf(stderr, "apex: %s\n", script.failure().c_str());
                    logDebug("Script failed: " + script.failure());
                    status = 1;
                    // Leaves the loop rather than main, so the screenshot, report and tree of a
                    // failed run are still written.
                    break;
                }
                if (s == ScriptRunner::Status::Quit) break;
                if (s == ScriptRunner::Status::Finished) {
                    scripted = false;
                    // With no frame limit or timed window the end of the script is the end of the
                    // run; otherwise the game plays on without it until that limit.
                    if (frameLimit < 0 && !timedWindow) break;
                }
            }
            if (bot && bot->beforeFrame(host, dt) == AutoplayBot::Status::Done) {
                std::printf("Autoplay: %s.\n", bot->outcome().c_str());
                break;
            }
            // Asked after the script and the bot have had their turn, so a quit they caused stops
            // the run before another frame.
            if (host.quitRequested()) break;
            // Timing starts here so that the bot is told the cost of the frame itself, without the
            // script's and its own work.
            const WallClock::time_point stepStart = WallClock::now();
            if (!host.frame(dt)) break;  // the window was closed
            if (bot) bot->noteFrame(std::chrono::duration<double, std::milli>(WallClock::now() - stepStart).count());
            ++frame;
        }
        // Read before the bot finishes and the outputs are written, so their time is not counted
        // as play.
        const double wallSeconds = std::chrono::duration<double>(WallClock::now() - runStart).count();
        if (bot) bot->finish();

        if (!options.screenshot.empty() && !host.screenshot(options.screenshot, error)) {
            std::fprintf(stderr, "apex: %s\n", error.c_str());
            // A failed output does not stop the ones after it; the run just ends with a non-zero
            // status.
            status = status ? status : 1;
        }
        if (!options.report.empty() && !writeReport(engine, options.report, error, bot ? bot->tally().toJson().dump() : std::string())) {
            std::fprintf(stderr, "apex: %s\n", error.c_str());
            status = status ? status : 1;
        }
        if (!options.dumpTree.empty() && !writeTree(engine, options.dumpTree, error)) {
            std::fprintf(stderr, "apex: %s\n", error.c_str());
            status = status ? status : 1;
        }
        // Printing the seed lets a run that chose its own be repeated with --seed.
        std::printf("Ran %lld frames (%.2f s of game time, %.2f s of wall time, seed %llu); scene %s; %lld coins.\n",
                    static_cast<long long>(engine.clock().frameCount), engine.clock().time, wallSeconds, seed,
                    engine.activeScene().name.c_str(), static_cast<long long>(Wallet::balance("coins")));
        if (bot) std::printf("Autoplay tally: %s\n", bot->tally().toJson().dump().c_str());
        if (const std::string unsaved = SaveStore::current().warning(); !unsaved.empty()) std::printf("%s\n", unsaved.c_str());
        std::fflush(stdout);
        if (headless) {
            // What happened, for a run nobody watched (--verbose shows it all as it happens).
            if (!options.verbose) {
                const auto lines = Log::entries();
                constexpr std::size_t kShown = 15;
                // With 40 lines this starts at 25 and shows the last 15; with 10 it starts at 0.
                // The comparison comes first because the unsigned subtraction would wrap.
                const std::size_t from = lines.size() > kShown ? lines.size() - kShown : 0;
                if (from < lines.size()) std::printf("Last of the log (%zu lines in all):\n", lines.size());
                for (std::size_t i = from; i < lines.size(); ++i) std::printf("  %s\n", stampedLine(lines[i]).c_str());
            }
        }
    }
    // Cleared while `opened` still owns the store, so the current pointer is not left dangling
    // when main returns.
    SaveStore::setCurrent(nullptr);
    return status;
}
