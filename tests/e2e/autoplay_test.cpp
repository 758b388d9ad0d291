#include <gtest/gtest.h>

#include "Run.h"

using namespace apex::e2e;

namespace {

RunResult autoplay(const Workspace& w, std::vector<std::string> how) {
    std::vector<std::string> args = {"--headless", "--data-dir", w.path("data"), "--report", w.path("report.json"),
                                     "--autoplay"};
    args.insert(args.end(), how.begin(), how.end());
    return runGame(args);
}

}  // namespace

// From a first launch (consent, name, shop, jungle, tutorial) through quests 0 to 3: hunts,
// a meal, the three glowing marks against the clock, and the hares of quest 3.
TEST(Autoplay, PlaysQuestsZeroToThreeFromAFreshSave) {
    Workspace w;
    const auto r = autoplay(w, {"quests", "3"});
    ASSERT_EQ(r.status, 0) << r.output;
    const auto report = w.report();
    const auto& a = report["autoplay"];
    EXPECT_EQ(a["quests_completed"], 4) << a.dump(2);
    ASSERT_EQ(a["quests"].size(), 4u) << a.dump(2);
    const char* objectives[] = {"Hunt down a hare and eat it.", "Foxes prowl round the clearing. Hunt down 2 of them.",
                                "Find the 3 glowing marks in the forest before the time runs out.",
                                "Hunt down 3 hares and eat one of them."};
    for (int i = 0; i < 4; ++i) {
        const auto& q = a["quests"][i];
        EXPECT_EQ(q["quest"], i);
        EXPECT_EQ(q["objective"], objectives[i]);
        EXPECT_TRUE(q["completed"].get<bool>()) << q.dump();
        EXPECT_GT(q["seconds"].get<double>(), 0.0) << q.dump();
    }
    // It stops on quest 3's reward panel, short of moving the save on to quest 4.
    EXPECT_EQ(report["prefs"]["CurrentQuest"], 3);
    // Only what it earned: a fresh save starts with nothing and the bot bought nothing.
    EXPECT_GT(a["coins_earned"].get<long long>(), 0);
    EXPECT_EQ(a["coins_earned"], report["coins"]);
    EXPECT_GE(a["kills"].value("Fox", 0), 2) << a["kills"].dump();
    EXPECT_GE(a["kills"].value("JungleHare", 0), 3) << a["kills"].dump();
    // It went through the first launch with its fingers, and every tap landed.
    EXPECT_FALSE(logLines(report, "Autoplay: taps Privacy/priv_Policy/AgreeBtn").empty());
    EXPECT_FALSE(logLines(report, "Autoplay: taps MainMenu/NamePnl/SaveBtn").empty());
    EXPECT_TRUE(logLines(report, "Autoplay: could not tap").empty());
    EXPECT_EQ(report["prefs"]["PlayerName"], "Bot");
}

// The great bear of the last quest (seed 3) brings the predator down in its first fight.
// With 1500 coins, shown on the menu's coin pill, the bot pays the 1000 for a revive and
// fights on to the kill in the same attempt; with none it declines, the attempt fails and
// the second attempt fells the bear.
TEST(Autoplay, RevivesWithCoinsWhenItHasThemAndDeclinesOtherwise) {
    for (const int coins : {1500, 0}) {
        SCOPED_TRACE(std::to_string(coins) + " coins");
        Workspace w;
        const auto r = autoplay(w, {"quests", "0", "--seed", "3", "--coins", std::to_string(coins), "--pref-int",
                                    "Policy=2", "--pref-int", "Started=1", "--pref-int", "Tutorial1=1", "--pref-int",
                                    "CurrentQuest=26", "--pref-text", "PlayerName=Rex"});
        ASSERT_EQ(r.status, 0) << r.output;
        const auto report = w.report();
        const auto& a = report["autoplay"];
        ASSERT_EQ(a["deaths"], 1) << "the bear of seed 3 should bring the bot down once: " << a.dump(2);
        EXPECT_EQ(a["quests_completed"], 1) << a.dump(2);
        ASSERT_EQ(a["quests"].size(), 1u) << a.dump(2);
        const auto& bear = a["quests"][0];
        EXPECT_EQ(bear["deaths"], 1);
        // Where in the log the offer was answered, and where the bear fell.
        std::ptrdiff_t answered = -1, felled = -1;
        for (std::size_t i = 0; i < report["log"].size(); ++i) {
            const std::string line = report["log"][i].get<std::string>();
            if (line.find("Autoplay: taps QuestManager/PopUpCanvas/RevivePanel/Card/") != std::string::npos) answered = i;
            if (line.find("Autoplay: felled a Bear") != std::string::npos) felled = i;
        }
        ASSERT_GE(answered, 0) << "the revive offer was never answered";
        EXPECT_GT(felled, answered) << "the bear falls after the death";
        const std::string answer = report["log"][answered].get<std::string>();
        if (coins >= 1000) {
            EXPECT_NE(answer.find("ReviveCoinsBtn"), std::string::npos) << answer;
            EXPECT_EQ(a["revives"], 1);
            EXPECT_EQ(a["coins_spent"], 1000);
            EXPECT_EQ(a["failures"], 0);
            EXPECT_EQ(bear["attempts"], 1) << "play resumes in the same attempt";
            EXPECT_EQ(bear["revives"], 1);
            // The wallet lost the price and gained the quest's pay.
            EXPECT_EQ(report["coins"].get<long long>(), coins - 1000 + a["coins_earned"].get<long long>());
        } else {
            EXPECT_NE(answer.find("NoThanksBtn"), std::string::npos) << answer;
            EXPECT_EQ(a["revives"], 0);
            EXPECT_EQ(a["coins_spent"], 0);
            EXPECT_EQ(a["failures"], 1);
            EXPECT_EQ(bear["attempts"], 2) << "a failed attempt is tried again";
            EXPECT_FALSE(logLines(report, "Autoplay: taps QuestManager/PopUpCanvas/FailurePanel/Card/RetryBtn").empty());
            EXPECT_EQ(report["coins"], a["coins_earned"]);
        }
    }
}

TEST(Autoplay, AMalformedAskIsRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--autoplay"}, "--autoplay needs a value"},
        {{"--autoplay", "everything"}, "--autoplay takes quests or freeroam MINUTES"},
        {{"--autoplay", "freeroam"}, "--autoplay freeroam needs the minutes to play"},
        {{"--autoplay", "freeroam", "0"}, "takes the minutes to play"},
        {{"--autoplay", "freeroam", "soon"}, "takes the minutes to play"},
        {{"--autoplay", "quests", "27"}, "plays up to a quest from 0 to 26"},
        {{"--autoplay", "quests", "--script", "x.txt"}, "--autoplay and --script both say who plays"},
    };
    for (const Case& c : cases) {
        Workspace w;
        std::vector<std::string> args = {"--headless", "--data-dir", w.path("data")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = runGame(args);
        EXPECT_EQ(r.status, 2) << c.args.back() << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

// A minute of free roam from a first launch: the bot finds the snow, fells what it meets
// and grows; the level-ups it earned are in the save, and the next visit's status frame
// starts from the stored level.
TEST(Autoplay, FreeRoamHuntsLevelsUpAndTheNextVisitStartsFromTheStoredLevel) {
    Workspace w;
    auto r = autoplay(w, {"freeroam", "1"});
    ASSERT_EQ(r.status, 0) << r.output;
    const auto first = w.report();
    const auto& a = first["autoplay"];
    ASSERT_TRUE(a.contains("freeroam")) << a.dump(2);
    const auto& f = a["freeroam"];
    EXPECT_FALSE(a.contains("quests")) << a.dump(2);
    EXPECT_NEAR(f["minutes"].get<double>(), 1.0, 0.02) << f.dump();
    int kills = 0;
    for (const auto& [kind, n] : a["kills"].items()) kills += n.get<int>();
    EXPECT_GE(kills, 2) << a.dump(2);
    EXPECT_GT(f["experience_gained"].get<long long>(), 0) << f.dump();
    EXPECT_EQ(f["level_at_start"], 1) << f.dump();
    EXPECT_GE(f["level"].get<int>(), 2) << f.dump();
    // Each level-up stores the level, so the save ends on the level reached.
    EXPECT_EQ(first["prefs"]["Level"], f["level"]) << f.dump();
    // The wallet holds the hunt's pay, less any revive bought with it.
    EXPECT_EQ(a["coins_earned"].get<long long>() - a["coins_spent"].get<long long>(), first["coins"].get<long long>());
    EXPECT_TRUE(logLines(first, "Autoplay: could not tap").empty());

    r = autoplay(w, {"freeroam", "0.2"});
    ASSERT_EQ(r.status, 0) << r.output;
    const auto second = w.report();
    EXPECT_EQ(second["autoplay"]["freeroam"]["level_at_start"], first["prefs"]["Level"]) << second["autoplay"].dump(2);
}
