/*
 * Plays the quests from start to pay-out, each test handing one script to the game on a workspace
 * of its own. The arguments decide where a run begins: a bare save, a returning player's save at
 * the main menu, or that save put straight into the Jungle. The exit status is the verdict, and
 * the run's output is printed when it is not 0.
 */
#include <gtest/gtest.h>

#include "Run.h"

using namespace apex::e2e;

namespace {

// A save past the consent, the name and the quests' tutorial, so a run starts at quest 0's briefing.
const std::vector<std::string> kReturning = {"--pref-int", "Policy=2",  "--pref-int", "Started=1",
                                             "--pref-int", "Tutorial1=1", "--pref-text", "PlayerName=Rex"};

RunResult play(const Workspace& w, const std::string& script, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless", "--data-dir", w.path("data"), "--script",
                                     std::string(APEX_SCRIPTS_DIR) + "/" + script, "--report", w.path("report.json")};
    // A run gets no --scene from here, so a caller that wants to skip the main menu must pass one
    // in its extras.
    args.insert(args.end(), extra.begin(), extra.end());
    return runGame(args);
}

std::vector<std::string> inJungle(std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"--scene", "Jungle"};
    args.insert(args.end(), kReturning.begin(), kReturning.end());
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

}  // namespace

// No preferences are given, so the save is truly new and the script meets the first launch's
// screens itself.
TEST(QuestPlay, AFirstLaunchHuntsEatsIsPaidAsShownAndMovesOnToQuestOne) {
    Workspace w;
    const auto r = play(w, "quest_first_run.txt");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(QuestPlay, DeathOnTheThornsWithTheReviveDeclinedPaysTheScoreOnce) {
    Workspace w;
    const auto r = play(w, "quest_thorn_death.txt", inJungle());
    EXPECT_EQ(r.status, 0) << r.output;
}

// The 1500 coins cover the price of 1000 once and not twice.
TEST(QuestPlay, ARevivePaidWithCoinsCosts1000AndGivesBack70PercentHealth) {
    Workspace w;
    const auto r = play(w, "quest_paid_revive.txt", inJungle({"--coins", "1500"}));
    EXPECT_EQ(r.status, 0) << r.output;
}

// From the main menu: the more-time advert needs the advert manager its boot creates.
TEST(QuestPlay, ATimedQuestRunOutIsSavedByAnAdvertsMinuteAndCompleted) {
    Workspace w;
    std::vector<std::string> args = kReturning;
    args.insert(args.end(), {"--pref-int", "CurrentQuest=2"});
    const auto r = play(w, "quest_more_time.txt", args);
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(QuestPlay, TheLastQuestPaysItsScorePlus1000AndShowsTheEndPanel) {
    Workspace w;
    const auto r = play(w, "quest_last.txt", inJungle({"--pref-int", "CurrentQuest=26", "--coins", "1500"}));
    EXPECT_EQ(r.status, 0) << r.output;
}
