// Time in a real window (Xvfb): a second of game time lasts a second on the wall clock
// whatever the frame rate, the frame cap holds the frames back, and a watched run rolls
// other numbers than the last one while a headless or seeded run repeats.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <regex>
#include <string>

#include "Run.h"

using namespace apex::e2e;

namespace {

bool haveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// A game built for another processor runs here under an emulator, many times slower than on
// its own: real-time pacing cannot be judged then.
bool emulated() { return std::string(APEX_LAUNCHER).size() > 0; }

// What the game says of its run on its last line.
struct Ran {
    long long frames = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
    unsigned long long seed = 0;
    std::optional<int> displayCap;  // the rate the display's refresh imposed, when it did
};

std::optional<Ran> parseRan(const std::string& output) {
    static const std::regex line(R"(Ran (\d+) frames \(([\d.]+) s of game time, ([\d.]+) s of wall time, seed (\d+)\))");
    static const std::regex display(R"(held to the display's (\d+) a second)");
    std::smatch m;
    if (!std::regex_search(output, m, line)) return std::nullopt;
    Ran r;
    r.frames = std::stoll(m[1]);
    r.gameSeconds = std::stod(m[2]);
    r.wallSeconds = std::stod(m[3]);
    r.seed = std::stoull(m[4]);
    if (std::regex_search(output, m, display)) r.displayCap = std::stoi(m[1]);
    return r;
}

// Runs the game in a window under Xvfb, or on SDL's offscreen driver, and returns what it said.
std::string windowRun(const Workspace& w, const std::string& args, const bool offscreen = false) {
    const std::string cmd = std::string("DBUS_SESSION_BUS_ADDRESS=disabled: SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 ") +
                            (offscreen ? "SDL_VIDEODRIVER=offscreen " : "xvfb-run -a -s '-screen 0 1280x720x24' ") +
                            gameCommand() + " " + args + " --data-dir " + shellQuote(w.path("data")) + " >" +
                            shellQuote(w.path("out.txt")) + " 2>&1";
    std::system(cmd.c_str());
    return w.read("out.txt");
}

}  // namespace

TEST(WindowTime, ThreeSecondsOfGameTimeLastThreeSecondsAtEveryFrameCap) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (./apex test installs it)";
    if (emulated()) GTEST_SKIP() << "the game runs under an emulator, too slow to judge its pacing in real time";
    Workspace w;
    std::vector<unsigned long long> clockSeeds;
    for (const int cap : {0, 30, 60}) {
        SCOPED_TRACE("window.frame_cap=" + std::to_string(cap));
        // A busy machine can stall one run; a second try tells a stall from a fault.
        std::optional<Ran> ran;
        std::string output, why;
        for (int attempt = 0; attempt < 2; ++attempt) {
            const std::string seed = cap == 60 ? " --seed 7" : "";
            // A screen of flat panels: what is measured is the clock, not how fast a debug
            // build draws a lit 3D stage on a software renderer.
            output = windowRun(w, "--scene JungleLevelSelection --seconds 3 --set window.frame_cap=" + std::to_string(cap) + seed);
            ran = parseRan(output);
            if (!ran) {
                why = "the game did not say how it ran";
                continue;
            }
            const int heldTo = cap > 0 ? cap : ran->displayCap.value_or(0);
            if (std::abs(ran->wallSeconds - 3.0) > 0.45) why = "the wall time is off by more than 15 %";
            else if (heldTo > 0 && ran->frames > heldTo * ran->wallSeconds * 1.15 + 3) why = "the frames outran the cap";
            else why.clear();
            if (why.empty()) break;
        }
        ASSERT_TRUE(ran) << output;
        EXPECT_TRUE(why.empty()) << why << "\n" << output;
        EXPECT_GE(ran->gameSeconds, 2.99) << output;
        EXPECT_LE(ran->gameSeconds, 3.1) << output;
        if (cap == 0) EXPECT_TRUE(ran->displayCap) << "without vertical sync (Xvfb has none) the display's refresh caps the frames\n" << output;
        if (cap == 60) EXPECT_EQ(ran->seed, 7u) << "--seed keeps a window run repeatable";
        else clockSeeds.push_back(ran->seed);
    }
    ASSERT_EQ(clockSeeds.size(), 2u);
    EXPECT_NE(clockSeeds[0], clockSeeds[1]) << "a watched run seeds its random numbers from the clock";

    // Headless, frames last --dt and the seed is 1 unless given.
    const RunResult headless = runGame({"--headless", "--scene", "MainMenu", "--seconds", "3", "--dt", "0.05",
                                        "--data-dir", w.path("data")});
    const auto h = parseRan(headless.output);
    ASSERT_TRUE(h) << headless.output;
    EXPECT_EQ(h->frames, 60);
    EXPECT_EQ(h->seed, 1u);
}

TEST(WindowTime, VerticalSyncThatIsAcceptedButIgnoredGivesWayToTheRefresh) {
    // The offscreen driver takes the request for vertical sync and never waits. A small
    // window draws fast enough, even in a sanitizer build, to show that nothing waits.
    if (emulated()) GTEST_SKIP() << "the game runs under an emulator, too slow to judge its pacing in real time";
    Workspace w;
    std::string output;
    std::optional<Ran> ran;
    for (int attempt = 0; attempt < 2; ++attempt) {
        output = windowRun(w, "--scene JungleLevelSelection --seconds 3 --set window.vsync=true --set window.width=320 "
                              "--set window.height=180", true);
        ran = parseRan(output);
        // Up to 40 frames run free while the pacer judges whether vertical sync waits.
        if (ran && ran->displayCap && ran->frames <= *ran->displayCap * ran->wallSeconds * 1.15 + 40 &&
            std::abs(ran->wallSeconds - 3.0) <= 0.45)
            break;
    }
    ASSERT_TRUE(ran) << output;
    ASSERT_TRUE(ran->displayCap) << "the pacer never noticed that vertical sync does not wait\n" << output;
    EXPECT_LE(ran->frames, *ran->displayCap * ran->wallSeconds * 1.15 + 40) << output;
    EXPECT_NEAR(ran->wallSeconds, 3.0, 0.45) << output;
}
