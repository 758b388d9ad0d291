/*
 * Starts the game without a window and checks what it leaves behind: exit status, printed output,
 * JSON report, tree dump and data folder. Arguments begin with a data folder inside the test's own
 * workspace, and each test adds its options to them. The exit status tells outcomes apart: 0 for a
 * run that ended well, 1 for a failed script or a data folder already in use, 2 for arguments that
 * were refused. Two tests also open the save store in this process, and what matters there is
 * whether it is released before the game starts on the same folder.
 */
#include <gtest/gtest.h>

#include "Run.h"
#include "platform/store/store.h"

using namespace apex::e2e;

namespace {

// The data folder is only named here, not created; a test that plants a file in it has to create
// it first.
std::vector<std::string> base(const Workspace& w) { return {"--headless", "--data-dir", w.path("data")}; }

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Matches a part of the message alone, since the frame stamp is taken off each line before the
// search.
bool logHas(const nlohmann::json& report, const std::string& text) { return !logLines(report, text).empty(); }

}  // namespace

TEST(Headless, SandboxRunsAndReportsWhatHappened) {
    Workspace w;
    const auto r = runGame(with(base(w), {"--scene", "Sandbox", "--seconds", "12", "--report", w.path("report.json"),
                                          "--dump-tree", w.path("tree.txt")}));
    ASSERT_EQ(r.status, 0) << r.output;
    const auto report = w.report();
    EXPECT_EQ(report["scene"], "Sandbox");
    // 12 seconds in 720 frames makes a step of 1/60 s. That step has no exact binary form, so the
    // time below is compared within a tolerance and the frame count exactly.
    EXPECT_EQ(report["frame"], 720);
    EXPECT_NEAR(report["time"].get<double>(), 12.0, 1e-6);
    EXPECT_TRUE(logHas(report, "Crate landed on Terrain")) << report["log"].dump(1);
    EXPECT_TRUE(logHas(report, "Gate: Walker came through")) << report["log"].dump(1);
    const std::string tree = w.read("tree.txt");
    EXPECT_NE(tree.find("Canvas/Panel/Button  active"), std::string::npos) << tree;
    EXPECT_NE(tree.find("text=\"Press me\"  interactable=true"), std::string::npos) << tree;
    EXPECT_NE(tree.find("Walker  active  [CharacterController SandboxWalker"), std::string::npos) << tree;
    EXPECT_NE(tree.find("tag=\"Player\"  position=("), std::string::npos) << tree;
    EXPECT_NE(tree.find("sprite=\"Bar\""), std::string::npos) << tree;
    // The line break at the end is part of the match: without it a radius of 0.55 would pass as
    // well.
    EXPECT_NE(tree.find("    CharacterController.radius = 0.5\n"), std::string::npos) << tree;
    EXPECT_NE(tree.find("    Button.onClickObject = Canvas\n"), std::string::npos) << tree;
    EXPECT_EQ(report["timeScale"], 1.0);
    // Finding the stamp at position 0 means the line starts with it. The log searches above would
    // not notice a missing stamp, because a line without one is searched as it stands.
    for (const auto& line : report["log"]) EXPECT_EQ(line.get<std::string>().rfind("[frame ", 0), 0u) << line;
}

// Crate and Walker are put on the same vertical line at heights 20 and 5, so their distance is 15.
// The tolerances of 0.5 and 1 leave room for what they move in the two frames before the check.
TEST(Headless, ScriptsMoveTheWorldAndCheckIt) {
    Workspace w;
    const std::string script = w.write("move.txt",
                                       "expect tag Walker Player\n"
                                       "expect count Tree? 8\n"
                                       "expect timescale 1\n"
                                       "expect nopref Answer\n"
                                       "teleport Crate 0 20 0\n"
                                       "teleport Walker 0 5 0\n"
                                       "frames 2\n"
                                       "expect position Crate 0 20 0 0.5\n"
                                       "expect distance Walker Crate 15 1\n"
                                       "tap Canvas/Panel/Button\n"
                                       "wait game 0.1\n"
                                       "expect text Canvas/Panel/Status \"Presses: 1\"\n");
    const auto r = runGame(with(base(w), {"--scene", "Sandbox", "--script", script}));
    EXPECT_EQ(r.status, 0) << r.output;
}

// The presses go from 0 to 2 by the button's path and to 3 by a tap at a screen position, so
// moving the button in the scene's layout can break the last step while the clicks still work.
TEST(Headless, ScriptsDriveTheGameAndTheSameSeedGivesTheSameReport) {
    Workspace w;
    const std::string script = w.write("press.txt",
                                       "# press the sandbox button twice\n"
                                       "expect scene Sandbox\n"
                                       "expect text Canvas/Panel/Status \"Presses: 0\"\n"
                                       "click Canvas/Panel/Button\n"
                                       "wait 0.5\n"
                                       "click Canvas/Panel/Button\n"
                                       "frames 3\n"
                                       "expect text Canvas/Panel/Status \"Presses: 2\"\n"
                                       "expect pref Answer 42\n"
                                       "expect pref Name \"Rex the Second\"\n"
                                       "expect coins 250\n"
                                       "expect active Canvas/Panel\n"
                                       "expect interactable Canvas/Panel/Button true\n"
                                       "tap 1120 135\n"
                                       "frames 2\n"
                                       "expect text Canvas/Panel/Status \"Presses: 3\"\n");
    // Each run gets its own data folder, so the second cannot start from the save the first one
    // left; only the seed and the arguments are shared.
    auto run = [&](const std::string& data, const std::string& report) {
        return runGame({"--headless", "--data-dir", w.path(data), "--scene", "Sandbox", "--seed", "9", "--script",
                        script, "--report", w.path(report), "--pref-int", "Answer=42", "--pref-text",
                        "Name=Rex the Second", "--coins", "250"});
    };
    const auto first = run("a", "a.json");
    ASSERT_EQ(first.status, 0) << first.output;
    const auto second = run("b", "b.json");
    ASSERT_EQ(second.status, 0) << second.output;
    // The reports are compared byte for byte. Anything that differs from run to run, such as the
    // time of day or the data folder's path, would break this if it were added to the report.
    EXPECT_EQ(w.read("a.json"), w.read("b.json"));
    const auto report = w.report("a.json");
    EXPECT_EQ(report["prefs"]["Answer"], 42);
    EXPECT_EQ(report["prefs"]["Name"], "Rex the Second");
    EXPECT_EQ(report["coins"], 250);
    EXPECT_TRUE(logHas(report, "Sandbox button pressed (3)"));
}

TEST(Headless, FailedExpectationsAndMalformedLinesStopTheRunNamingTheLine) {
    Workspace w;
    const struct {
        const char* script;
        const char* says;
    } cases[] = {
        {"wait 0.1\nexpect scene MainMenu\n", "line 2: expect scene MainMenu: the scene is \"Sandbox\""},
        {"expect coins 5\n", "line 1: expect coins 5: the balance is 0"},
        {"expect coins 0 Canvas/Nowhere\n", "there is no text at Canvas/Nowhere"},
        {"set Canvas/Panel/Status Text.text Hi\nexpect coins 0 Canvas/Panel/Status\n", "Canvas/Panel/Status shows \"Hi\", not a number"},
        {"set Canvas/Panel/Status Text.text 7\nexpect coins 0 Canvas/Panel/Status\n", "the balance is 0, not 7"},
        {"click Canvas/Nowhere\n", "line 1: click Canvas/Nowhere"},
        {"frames 2\nspin around\n", "line 2: unknown command 'spin'"},
        {"expect inactive Canvas/Panel\n", "Canvas/Panel is active"},
    };
    for (const auto& c : cases) {
        // The cases share one workspace: s.txt is overwritten each time, but the data folder
        // carries over. The expected balance of 0 therefore relies on no earlier case having
        // stored coins.
        const auto r = runGame(with(base(w), {"--scene", "Sandbox", "--script", w.write("s.txt", c.script)}));
        EXPECT_EQ(r.status, 1) << c.script << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

// Refused arguments end with status 2, where a failing script gives 1. The values nan and inf have
// their own cases because common number parsers accept them, so they need a check for being
// finite. For --set, a known setting with a value out of range and an unknown setting get
// different messages.
TEST(Headless, BadInputGetsAClearMessage) {
    Workspace w;
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--frames", "ten"}, "--frames takes a whole number"},
        {{"--scene", "Atlantis", "--frames", "1"}, "there is no scene 'Atlantis'"},
        {{"--scene", "Sandbox", "--dt", "nan", "--frames", "3"}, "--dt takes a finite frame time"},
        {{"--seconds", "inf"}, "--seconds takes a finite number"},
        {{"--set", "window.width=-5", "--frames", "1"}, "--set window.width=-5: it takes a whole number from 16"},
        {{"--set", "audio.volum=1", "--frames", "1"}, "there is no setting 'audio.volum'"},
    };
    for (const auto& c : cases) {
        const auto r = runGame(with(base(w), c.args));
        EXPECT_EQ(r.status, 2) << c.args[0] << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

// The byte E9 is an accented e in Latin-1, but in UTF-8 it opens a three-byte sequence that never
// follows here. The report and the tree must show U+FFFD, the bytes EF BF BD, in its place, as
// JSON text has to be valid UTF-8.
TEST(Headless, ANameThatIsNotUtf8StillGivesAReportAndATree) {
    Workspace w;
    {
        auto opened = apex::SaveStore::open(w.path("data"));
        ASSERT_TRUE(opened.store) << opened.error;
        apex::SaveStore::setCurrent(opened.store.get());
        apex::Prefs::setString("PlayerName", "Caf\xe9");  // written by an older build
        apex::Prefs::setInt("Started", 1);
        apex::Prefs::setInt("Policy", 2);
        // The current store is a plain pointer to one that the end of this block destroys, so it
        // is cleared first. The block itself must end before the game runs, because a folder still
        // held here would be refused.
        apex::SaveStore::setCurrent(nullptr);
    }
    // The second run opens the save as the first one left it, so a name spoiled while saving would
    // show up here.
    for (int run = 0; run < 2; ++run) {
        const auto r = runGame(with(base(w), {"--frames", "30", "--report", w.path("report.json"), "--dump-tree",
                                              w.path("tree.txt")}));
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(w.report()["prefs"]["PlayerName"], "Caf\xEF\xBF\xBD");
        EXPECT_NE(w.read("tree.txt").find("Caf\xEF\xBF\xBD"), std::string::npos);
    }
}

TEST(Headless, SecondGameOnTheSameDataFolderIsRefused) {
    Workspace w;
    // Held until the end of the test, so the folder is in use for the whole time the game tries to
    // start.
    auto held = apex::SaveStore::open(w.path("data"));
    ASSERT_TRUE(held.store) << held.error;
    const auto r = runGame(with(base(w), {"--frames", "1"}));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find(w.path("data")), std::string::npos) << r.output;
}

TEST(Headless, UnreadableSaveIsKeptAsideAndReportedAndNothingElseIsLost) {
    Workspace w;
    // An output file stream does not create missing folders and the write reports no failure, so
    // without this the damaged save would never be there.
    std::filesystem::create_directories(w.path("data"));
    w.write("data/save.db", "this is not a save file at all, just words");
    const auto r = runGame(with(base(w), {"--frames", "1", "--report", w.path("report.json")}));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("is unreadable"), std::string::npos) << r.output;
    bool kept = false;
    for (const auto& e : std::filesystem::directory_iterator(w.path("data")))
        kept |= e.path().filename().string().rfind("save.db.broken-", 0) == 0;
    // Only the start of the new name is checked; what follows the dash is left open.
    EXPECT_TRUE(kept);
    EXPECT_TRUE(logHas(w.report(), "is unreadable"));
}

TEST(Headless, SettingsFileMistakesAreReportedAndTheGameStillRuns) {
    Workspace w;
    std::filesystem::create_directories(w.path("data"));
    w.write("data/settings.toml", "[store]\nstarting_coins = 300\n[window\nwidth = 5\n");
    const auto r = runGame(with(base(w), {"--frames", "1", "--report", w.path("report.json")}));
    ASSERT_EQ(r.status, 0) << r.output;
    const auto report = w.report();
    EXPECT_TRUE(logHas(report, "settings.toml line 3 is malformed"));
    EXPECT_EQ(report["coins"], 300);
}

// 90 frames are enough for a figure and 10 are not; the short run has to say so instead of
// printing one. Both use the same data folder, which works because the first game has exited by
// the time its result is returned.
TEST(Headless, RenderBenchSaysWhatItCanMeasureWithoutAWindow) {
    Workspace w;
    const auto r = runGame(with(base(w), {"--scene", "RenderBench", "--animals", "8", "--frames", "90"}));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("METRIC render_headless_frame_ms "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("a headless run draws nothing"), std::string::npos) << r.output;
    const auto brief = runGame(with(base(w), {"--scene", "RenderBench", "--animals", "8", "--frames", "10"}));
    EXPECT_NE(brief.output.find("RenderBench: no figures: 10 frames ran"), std::string::npos) << brief.output;
}
