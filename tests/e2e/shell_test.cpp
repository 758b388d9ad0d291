// The game shell end to end: the real game binary playing the scripts in scripts/ on a
// fresh save, then the save it left behind.

#include <gtest/gtest.h>

#include <set>

#include "Run.h"

using namespace apex::e2e;

namespace {

// Joins a script's file name to the folder fixed when the tests were compiled, so the working
// directory does not matter.
std::string script(const std::string& name) { return std::string(APEX_SCRIPTS_DIR) + "/" + name; }

// Headless, on a save of its own, with the advert networks reachable and quick.
std::vector<std::string> play(const Workspace& w, const std::string& name, std::vector<std::string> more = {}) {
    // The report and the tree dump land in the workspace next to the save, so each test reads back
    // only its own run. The fixed seed keeps chance the same between runs.
    std::vector<std::string> args = {"--headless", "--data-dir", w.path("data"), "--seed", "3",
                                     "--set", "net.reachability=on", "--script", script(name),
                                     "--report", w.path("report.json"), "--dump-tree", w.path("tree.txt")};
    // Preferences come in through here; without them the game starts as on a first launch.
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Starts with no preferences at all, so everything found in the save at the end was written by the
// run itself.
TEST(Shell, AFirstLaunchBuysAHatWithAdvertCoinsAndComesHomeFromTheSnow) {
    const Workspace w;
    const RunResult r = runGame(play(w, "first_launch.txt"));
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json report = w.report();
    EXPECT_EQ(report["scene"], "MainMenu");
    EXPECT_EQ(report["coins"], 200);

    // Every key the visit wrote, and nothing it should not have.
    std::set<std::string> keys;
    // rfind from position 0 tests only the start of the key: "ID_" there gives 0 and the key is
    // dropped, anything else is kept.
    for (const auto& [key, value] : report["prefs"].items())
        if (key.rfind("ID_", 0) != 0) keys.insert(key);  // the advert configuration's own copy
    // Home from the snow stores the free-roam animal's progress.
    const std::set<std::string> expected = {"Armor",  "Exp",        "FreeMode", "HP",        "HatCrown", "HatNone",
                                            "Level",  "MP",         "MaxExp",   "PlayerName", "Policy",   "SkinTawny",
                                            "Started", "Tutorial2", "World",    "demo",       "setHat",   "setTexture"};
    // Two sets are compared, so the order of keys does not matter, but one missing or one extra
    // fails. A feature that stores a new key during this visit must add it to the list.
    EXPECT_EQ(keys, expected) << report["prefs"].dump();
    EXPECT_EQ(report["prefs"]["PlayerName"], "Rex");
}

TEST(Shell, TheMainMenuPathsLeadWhereTheyShould) {
    const Workspace w;
    const RunResult r = runGame(play(w, "menu_paths.txt", {"--pref-int", "Policy=2", "--pref-int", "Started=1",
                                                           "--pref-text", "PlayerName=Rex"}));
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json report = w.report();
    // "Sound o" fits both the off and the on line, and comparing the whole list also checks their
    // order and that there is no third.
    EXPECT_EQ(logLines(report, "Sound o"), (std::vector<std::string>{"Sound off.", "Sound on."}));
    EXPECT_EQ(logLines(report, "Quit requested.").size(), 1u) << "the exit dialog's yes ends the game";
    EXPECT_EQ(report["coins"], 1000);
}

// The preferences skip the consent and the naming, so the script begins at a usable main menu.
TEST(Shell, FreeRoamWithAnAnimalGoesThroughTheLoadingScreenToTheWorldOfTheSave) {
    const Workspace w;
    const RunResult r = runGame(play(w, "free_roam_jungle.txt", {"--pref-int", "Policy=2", "--pref-int", "Started=1",
                                                                 "--pref-text", "PlayerName=Rex"}));
    ASSERT_EQ(r.status, 0) << r.output;
    // The choice of animal is checked in the save, not on the screen.
    EXPECT_EQ(w.report()["prefs"]["Player"], 2);
}

// The name is not preset here, unlike in the two tests above.
TEST(Shell, TheCreditsOpenFromTheMainMenuAndCloseBackToIt) {
    const Workspace w;
    const RunResult r = runGame(play(w, "credits.txt", {"--pref-int", "Policy=2", "--pref-int", "Started=1"}));
    ASSERT_EQ(r.status, 0) << r.output;
}

TEST(Shell, TheCityPackOpensTheCityLevels) {
    const Workspace w;
    const RunResult r = runGame(play(w, "city_unlock.txt", {"--pref-int", "Policy=2", "--pref-int", "Started=1"}));
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json report = w.report();
    EXPECT_EQ(report["prefs"]["Unlock"], 1);
    // The count must be exactly 3, so a skipped video that was counted would show up as a higher
    // number even though the pack still unlocked.
    EXPECT_EQ(report["prefs"]["Pack0"], 3) << "the skipped video did not count";
    EXPECT_EQ(report["scene"], "MainMenu");
}

}  // namespace

// No Policy preference is given, so the consent dialog is up and lies over the button. The run
// must fail, and its message must tell the script's writer what is in the way.
TEST(Shell, AClickUnderTheConsentDialogFailsNamingTheDialog) {
    const Workspace w;
    const std::string file = w.write("covered.txt", "wait 1.5\nclick MainMenu/MainPanel/PlayBtn\n");
    const RunResult r = runGame({"--headless", "--data-dir", w.path("data"), "--script", file});
    // A check that does not stop the test, so the message is examined even when the status is
    // wrong.
    EXPECT_EQ(r.status, 1) << r.output;
    // The path stands twice in the message: first in the command as written, then as the object
    // found covered.
    EXPECT_NE(r.output.find("line 2: click MainMenu/MainPanel/PlayBtn: MainMenu/MainPanel/PlayBtn is covered by "
                            "Privacy/priv_Policy"),
              std::string::npos)
        << r.output;
}
