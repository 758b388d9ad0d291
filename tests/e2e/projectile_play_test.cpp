/*
 * Plays quest 0 of the Jungle headless by script and judges each run by its exit status alone, so
 * the printed output is what explains a failure.
 */
#include <gtest/gtest.h>

#include "Run.h"

using namespace apex::e2e;

namespace {

// A save past the consent, the name and the quests' tutorial, so a run starts at quest 0's briefing.
RunResult playQuest0(const Workspace& w, const std::string& script, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {"--headless", "--data-dir", w.path("data"), "--scene", "Jungle",
                                     "--pref-int", "Policy=2", "--pref-int", "Started=1", "--pref-int", "Tutorial1=1",
                                     "--pref-text", "PlayerName=Rex", "--script",
                                     std::string(APEX_SCRIPTS_DIR) + "/" + script, "--report", w.path("report.json")};
    // Extras follow the common arguments, so the thorns test's --coins 1500 comes after --report
    // and its path.
    args.insert(args.end(), extra.begin(), extra.end());
    return runGame(args);
}

}  // namespace

TEST(ProjectilePlay, AFireBallBurnsDownTheHareAheadAndTheFireButtonCoolsDown) {
    Workspace w;
    const auto r = playQuest0(w, "projectile_fire_ball.txt");
    EXPECT_EQ(r.status, 0) << r.output;
}

// Unlike the fire ball run, this one starts with 1500 coins in hand.
TEST(ProjectilePlay, TheThornsHurtOnceEachTimeTheAnimalStepsIn) {
    Workspace w;
    const auto r = playQuest0(w, "projectile_thorns.txt", {"--coins", "1500"});
    EXPECT_EQ(r.status, 0) << r.output;
}
