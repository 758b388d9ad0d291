// The jungle's hazards met in quests: a thorn thicket across the way, dry brush round a
// camp's fire pit, and an animal that spits venom from afar.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "Run.h"

using namespace apex::e2e;

namespace {

RunResult playQuest(const Workspace& w, const int quest, const std::string& script) {
    return runGame({"--headless", "--data-dir", w.path("data"), "--scene", "Jungle", "--pref-int", "Policy=2",
                    "--pref-int", "Started=1", "--pref-int", "Tutorial1=1", "--pref-text", "PlayerName=Rex",
                    "--pref-int", "CurrentQuest=" + std::to_string(quest), "--script",
                    std::string(APEX_SCRIPTS_DIR) + "/" + script, "--report", w.path("report.json"),
                    "--dump-tree", w.path("tree.txt")});
}

}  // namespace

TEST(HazardsPlay, TheThornThicketTearsOnceEachTimeTheAnimalPushesIn) {
    Workspace w;
    const auto r = playQuest(w, 2, "hazard_thicket.txt");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(HazardsPlay, AFireBallSetsTheBrushOnTheWayToTheCampsFirePitAlight) {
    Workspace w;
    const auto r = playQuest(w, 21, "hazard_camp_fire.txt");
    EXPECT_EQ(r.status, 0) << r.output;
}

// The player's animal's health at the end of a run, read from the tree's dump; -1 when missing.
static int playerHealth(const std::string& treeFile) {
    std::ifstream tree(treeFile);
    std::string line;
    bool inPlayer = false;
    while (std::getline(tree, line)) {
        if (!line.empty() && line[0] != ' ') inPlayer = line.rfind("Player ", 0) == 0;
        std::smatch m;
        if (inPlayer && std::regex_match(line, m, std::regex(R"(\s+StatusC\.health = (-?\d+))"))) return std::stoi(m[1]);
    }
    return -1;
}

TEST(HazardsPlay, TheSpittingCrocodileHurtsTheAnimalFromAfar) {
    Workspace w;
    const auto r = playQuest(w, 19, "hazard_spitter.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    const int health = playerHealth(w.path("tree.txt"));
    EXPECT_GT(health, 0);
    EXPECT_LE(health, 124 - 4) << "at least one glob of 4 or more struck";
}
