// One seeded headless run gives one report whatever processor runs it: the game must not
// lean on char signedness, the size of long, unaligned loads or how a compiler fuses float
// operations. The other processor's game comes from ./apex cross arm64, which sets
// APEX_CROSS_GAME (its binary) and APEX_CROSS_LAUNCHER (the emulator and its options, split by '|').

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "Run.h"

using namespace apex::e2e;

namespace {

std::string fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string crossCommand() { return commandOf(fromEnvironment("APEX_CROSS_LAUNCHER"), fromEnvironment("APEX_CROSS_GAME")); }

// Every key of the two reports agrees; a float preference may differ in its last digits.
void expectSameReport(const nlohmann::json& here, const nlohmann::json& there) {
    for (const char* field : {"scene", "frame", "time", "coins", "save"})
        EXPECT_EQ(here[field], there[field]) << field;
    EXPECT_EQ(here["log"], there["log"]);
    std::vector<std::string> keysHere, keysThere;
    for (const auto& [key, value] : here["prefs"].items()) keysHere.push_back(key);
    for (const auto& [key, value] : there["prefs"].items()) keysThere.push_back(key);
    ASSERT_EQ(keysHere, keysThere);
    for (const auto& [key, value] : here["prefs"].items()) {
        const nlohmann::json& other = there["prefs"][key];
        if (value.is_number_float() || other.is_number_float())
            EXPECT_NEAR(value.get<double>(), other.get<double>(), 1e-3) << key;
        else
            EXPECT_EQ(value, other) << key;
    }
}

struct SameRun {
    const char* what;
    std::vector<std::string> args;  // besides the save folder and the report
};

std::string script(const std::string& name) { return std::string(APEX_SCRIPTS_DIR) + "/" + name; }

const SameRun kRuns[] = {
    {"the menu and the shop: consent, name, an advert's coins, a hat, the snow and home",
     {"--seed", "3", "--set", "net.reachability=on", "--script", script("first_launch.txt")}},
    {"the engine at work: physics, triggers and routines in the sandbox", {"--seed", "5", "--scene", "Sandbox", "--seconds", "6"}},
    {"a quest: the first launch, the tutorial, quest 0 hunted, eaten and paid, quest 1's briefing",
     {"--seed", "7", "--script", script("quest_first_run.txt")}},
};

}  // namespace

TEST(CrossProcessor, TheSameSeededRunGivesTheSameReport) {
    if (fromEnvironment("APEX_CROSS_GAME").empty())
        GTEST_SKIP() << "no game for another processor: ./apex cross arm64 runs this comparison";
    for (const SameRun& r : kRuns) {
        SCOPED_TRACE(r.what);
        const Workspace w;
        auto args = [&](const std::string& side) {
            std::vector<std::string> a = {"--headless", "--data-dir", w.path(side), "--report", w.path(side + ".json")};
            a.insert(a.end(), r.args.begin(), r.args.end());
            return a;
        };
        const RunResult here = runGame(args("here"));
        ASSERT_EQ(here.status, 0) << here.output;
        const RunResult there = runCommand(crossCommand(), args("there"));
        ASSERT_EQ(there.status, 0) << there.output;
        expectSameReport(w.report("here.json"), w.report("there.json"));
    }
}
