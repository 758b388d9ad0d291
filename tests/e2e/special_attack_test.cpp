// The special attack played through the real game: the special button slows the game and
// marks the wolves, taps where the camera sees two of them pick them, the strike fells
// them and gives the screen back, and with no charge left the video offer earns one.
// The proving ground stands in for the Sandbox in a copy of the content folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "Run.h"

using namespace apex::e2e;

namespace {

namespace fs = std::filesystem;

// The game's content, with the proving ground in the Sandbox's place.
std::string contentWithRange(const Workspace& w) {
    const fs::path content = w.dir / "content";
    fs::create_directories(content / "scenes");
    for (const auto& entry : fs::directory_iterator(APEX_SOURCE_CONTENT))
        if (entry.path().filename() != "scenes") fs::create_directory_symlink(entry.path(), content / entry.path().filename());
    fs::copy_file(fs::path(APEX_E2E_SCENES_DIR) / "SpecialRange.toml", content / "scenes" / "Sandbox.toml");
    return content.string();
}

TEST(SpecialAttack, PicksTwoWolvesStrikesThemAndEarnsACharge) {
    Workspace w;
    const std::string content = contentWithRange(w);
    const std::string script = w.write("script.txt",
                                       "frames 2\n"
                                       "expect text Canvas/GameBtns/SpecialBtn/AttackLeftText \"1\"\n"
                                       "click Canvas/GameBtns/SpecialBtn\n"
                                       "expect timescale 0.15\n"
                                       "expect tag Tiger Untagged\n"
                                       "expect inactive Canvas/GameBtns\n"
                                       "expect active Wolf1/Target\n"
                                       "tap Wolf1\n"
                                       "frames 2\n"
                                       "expect active Wolf1/SelectedParticles\n"
                                       "expect inactive Wolf1/Target\n"
                                       "expect active Canvas/attackBtn\n"
                                       "tap Wolf3\n"
                                       "frames 2\n"
                                       "click Canvas/attackBtn\n"
                                       "expect timescale 0.7\n"
                                       "expect pref S_Atk 0\n"
                                       "wait game 4\n"
                                       "expect timescale 1\n"
                                       "expect field Wolf1 StatusC.dead true\n"
                                       "expect field Wolf3 StatusC.dead true\n"
                                       "expect field Wolf2 StatusC.dead false\n"
                                       "expect tag Tiger Player\n"
                                       "expect active Canvas/GameBtns\n"
                                       "expect text Canvas/GameBtns/SpecialBtn/AttackLeftText \"0\"\n"
                                       "click Canvas/GameBtns/SpecialBtn\n"
                                       "expect active Canvas/WatchVideoMsg\n"
                                       "expect timescale 1\n"
                                       "click Canvas/WatchVideoMsg/VideoBtn\n"
                                       "expect pref S_Atk 1\n"
                                       "expect text Canvas/GameBtns/SpecialBtn/AttackLeftText \"1\"\n");
    const auto r = runCommand("env APEX_CONTENT_DIR=" + shellQuote(content) + " " + gameCommand(),
                              {"--headless", "--scene", "Sandbox", "--data-dir", w.path("data"), "--script", script,
                               "--report", w.path("report.json")});
    ASSERT_EQ(r.status, 0) << r.output;
    const auto report = w.report();
    EXPECT_EQ(logLines(report, "Wolf1").size(), 2u) << "marked, then picked";
    EXPECT_EQ(logLines(report, "Wolf2").size(), 1u) << "marked only";
}

}  // namespace
