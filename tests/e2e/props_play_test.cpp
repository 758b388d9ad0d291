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

// Quest 0 from its briefing, one script each: M and the map's button switch the minimap; a bite
// at the crate thuds like wood and shakes it; the stone circle's event brings the gift once,
// lights the lantern and takes the boulder; the gate behind the start leaves for the snow;
// P switches the aim and back.
TEST(PropsPlay, TheMinimapTheStruckCrateTheStoneCircleTheGateAndTheAim) {
    for (const char* script :
         {"props_minimap.txt", "props_strike.txt", "props_condition.txt", "props_gate.txt", "props_aim.txt"}) {
        Workspace w;
        const auto r = play(w, script, returning());
        EXPECT_EQ(r.status, 0) << script << ": " << r.output;
    }
}
