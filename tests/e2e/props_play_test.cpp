#include <gtest/gtest.h>

#include "Run.h"

using namespace apex::e2e;

namespace {

// A save past the consent, the name and the quests' tutorial.
const std::vector<std::string> kReturning = {"--pref-int", "Policy=2",  "--pref-int", "Started=1",
                                             "--pref-int", "Tutorial1=1", "--pref-text", "PlayerName=Rex"};

RunResult play(const Workspace& w, const std::string& script, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {"--headless", "--data-dir", w.path("data"), "--scene", "Jungle", "--script",
                                     std::string(APEX_SCRIPTS_DIR) + "/" + script, "--report", w.path("report.json")};
    args.insert(args.end(), extra.begin(), extra.end());
    return runGame(args);
}

std::vector<std::string> returning(std::vector<std::string> more = {}) {
    std::vector<std::string> args = kReturning;
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

}  // namespace

// The second run keeps the first one's save: the closed hint stays closed.
TEST(PropsPlay, QuestOnesHintComesAfterTenSecondsAndOnceClosedNeverAgain) {
    Workspace w;
    const auto first = play(w, "props_hint.txt", returning({"--pref-int", "CurrentQuest=1"}));
    ASSERT_EQ(first.status, 0) << first.output;
    const auto again = play(w, "props_hint_again.txt");
    EXPECT_EQ(again.status, 0) << again.output;
}

TEST(PropsPlay, MSwitchesTheMinimapOffAndOn) {
    Workspace w;
    const auto r = play(w, "props_minimap.txt", returning());
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(PropsPlay, ABiteAtTheCrateThudsLikeWoodAndShakesIt) {
    Workspace w;
    const auto r = play(w, "props_strike.txt", returning());
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(PropsPlay, TheStoneCirclesEventBringsTheGiftOnceLightsTheLanternAndTakesTheBoulder) {
    Workspace w;
    const auto r = play(w, "props_condition.txt", returning());
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(PropsPlay, TheGateBehindTheStartLeavesForTheSnow) {
    Workspace w;
    const auto r = play(w, "props_gate.txt", returning());
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(PropsPlay, PSwitchesTheAimAndBack) {
    Workspace w;
    const auto r = play(w, "props_aim.txt", returning());
    EXPECT_EQ(r.status, 0) << r.output;
}
