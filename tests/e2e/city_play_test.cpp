#include <gtest/gtest.h>

#include "Run.h"

using namespace apex::e2e;

// A returning player past the quests' tutorial whose jungle run stands at quest 5 and who has
// opened the city with its pack (the pack stores "Unlock" = 1).
TEST(CityPlay, TheCityPackOpensMarketStreetWhoseFirstQuestIsHuntedEatenPaidAndKeptApartFromTheJungle) {
    Workspace w;
    const RunResult r = runGame({"--headless", "--data-dir", w.path("data"), "--script",
                                 std::string(APEX_SCRIPTS_DIR) + "/city_first_quest.txt", "--report",
                                 w.path("report.json"), "--pref-int", "Policy=2", "--pref-int", "Started=1",
                                 "--pref-int", "Tutorial1=1", "--pref-text", "PlayerName=Rex", "--pref-int",
                                 "Unlock=1", "--pref-int", "CurrentQuest=5"});
    EXPECT_EQ(r.status, 0) << r.output;
}

// The plaza's bench struck by the cat's bite: its sound from the scene's table, and a tremble.
TEST(CityPlay, ABiteOnThePlazasBenchThudsLikeWoodAndSetsItTrembling) {
    Workspace w;
    const RunResult r = runGame({"--headless", "--data-dir", w.path("data"), "--scene", "City", "--script",
                                 std::string(APEX_SCRIPTS_DIR) + "/city_props.txt", "--pref-int", "Tutorial1=1",
                                 "--pref-int", "CityQuest=2"});
    EXPECT_EQ(r.status, 0) << r.output;
}
