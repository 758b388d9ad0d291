/*
 * Runs the Sandbox scene by script and checks the hunt, the ice ray and the minimap panel. The
 * first two read the log from the run's report after it ends, while the map test puts its
 * expectations in the script and needs only the exit status. The reports are read only once the
 * status is known to be 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "Run.h"

using namespace apex::e2e;

TEST(SandboxPlay, TheAnimalRunsDownTheHareAndEveryBiteShowsAPopup) {
    Workspace w;
    // The fixed seed keeps the wandering and the bites' random spread the same from run to run.
    const auto r = runGame({"--headless", "--data-dir", w.path("data"), "--scene", "Sandbox", "--seed", "4", "--script",
                            std::string(APEX_SCRIPTS_DIR) + "/sandbox_hunt.txt", "--report", w.path("report.json")});
    ASSERT_EQ(r.status, 0) << r.output;
    const auto report = w.report();
    int bites = 0, popups = 0;
    bool fled = false, down = false;
    // The groups are the number shown, the frame and the seconds with two decimals, so a pop-up of
    // 15 at frame 90 must say 1.50 s.
    const std::regex popup(R"re(Pop-up "(\d+)" at frame (\d+), (\d+\.\d\d) s)re");
    for (const auto& entry : report["log"]) {
        const std::string line = logText(entry.get<std::string>());
        // The comparison adds 1 or 0. The two flags below need the whole line to match, and they
        // stay set once seen.
        bites += line.starts_with("Player bites");
        fled |= line == "Hare flees";
        down |= line == "Hare is down";
        std::smatch m;
        // A pop-up whose text is not a number, such as "Iced", does not match and is left out of
        // the count.
        if (!std::regex_match(line, m, popup)) continue;
        ++popups;
        // A bite of attack 10 with base 6 to 11 and a spread of 15 %: 13 to 23, less the
        // hare's defence 2 while it stands (a fallen hare answers the whole bite).
        EXPECT_GE(std::stoi(m[1]), 11) << line;
        // The top stays at 23 because a fallen hare takes no defence off, while the bottom is 13 -
        // 2 = 11.
        EXPECT_LE(std::stoi(m[1]), 23) << line;
        // Frame and time agree at 60 frames a second.
        EXPECT_NEAR(std::stod(m[3]), std::stoi(m[2]) / 60.0, 0.01) << line;
    }
    EXPECT_TRUE(fled) << report["log"].dump(1);
    EXPECT_GE(bites, 3);
    // Equal totals mean no bite went without its number and none showed two.
    EXPECT_EQ(popups, bites) << report["log"].dump(1);
    EXPECT_TRUE(down) << report["log"].dump(1);
}

TEST(SandboxPlay, TheIceRayFreezesTheHareAheadAndSaysSo) {
    Workspace w;
    const std::string script = w.write("ice.txt", "wait 0.2\nkey press Fire2\nwait 1\n");
    const auto r = runGame({"--headless", "--data-dir", w.path("data"), "--scene", "Sandbox", "--script", script,
                            "--report", w.path("report.json")});
    ASSERT_EQ(r.status, 0) << r.output;
    const auto report = w.report();
    std::vector<std::string> log;
    for (const auto& entry : report["log"]) log.push_back(logText(entry.get<std::string>()));
    // Matches only the start of a line, so the frame and time after "Iced" may vary.
    auto has = [&](const std::string& start) {
        return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.starts_with(start); });
    };
    EXPECT_TRUE(has("Player casts the ice ray"));
    EXPECT_TRUE(has("Hare is iced"));
    EXPECT_TRUE(has("Pop-up \"Iced\" at frame"));
}

// The panel slides 300 units to the left, from x 16 to -284, and the minimap camera is gone while
// it is closed. Each wait of 0.6 s lets the slide end before the position is read.
TEST(SandboxPlay, MSlidesTheMapPanelAwayAndBack) {
    Workspace w;
    const std::string script = w.write("map.txt",
                                       "wait 0.2\n"
                                       "expect param MapCanvas/mapPnl Open true\n"
                                       "expect count MinimapCam 1\n"
                                       "key press M\nwait 0.6\n"
                                       "expect param MapCanvas/mapPnl Open false\n"
                                       "expect count MinimapCam 0\n"
                                       "expect field MapCanvas/mapPnl RectTransform.anchoredPosition -284,-16\n"
                                       "key press M\nwait 0.6\n"
                                       "expect param MapCanvas/mapPnl Open true\n"
                                       "expect field MapCanvas/mapPnl RectTransform.anchoredPosition 16,-16\n");
    const auto r = runGame({"--headless", "--data-dir", w.path("data"), "--scene", "Sandbox", "--script", script});
    EXPECT_EQ(r.status, 0) << r.output;
}
