// Fights in the jungle's quests, played through the real game by scripts that only do what
// a player can: hostile wolves run the cat down and bite it and it kills them; the special
// attack picks and strikes; the clan comes out beside the cat, follows it and fights.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Run.h"

using namespace apex::e2e;

namespace {

RunResult playQuest(const Workspace& w, const std::string& script, const int quest) {
    return runGame({"--headless", "--scene", "Jungle", "--data-dir", w.path("data"), "--pref-int", "Policy=2",
                    "--pref-int", "Started=1", "--pref-int", "Tutorial1=1", "--pref-text", "PlayerName=Rex",
                    "--pref-int", "CurrentQuest=" + std::to_string(quest), "--script",
                    std::string(APEX_SCRIPTS_DIR) + "/" + script, "--dump-tree", w.path("tree.txt")});
}

// A described field of an object as the tree dump wrote it at the end of the run.
std::string fieldOf(const std::string& tree, const std::string& path, const std::string& field) {
    std::istringstream in(tree);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != ' ') inside = line.rfind(path + "  ", 0) == 0;
        const std::string key = "    " + field + " = ";
        if (inside && line.rfind(key, 0) == 0) return line.substr(key.size());
    }
    return "";
}

int intField(const std::string& tree, const std::string& path, const std::string& field) {
    const std::string text = fieldOf(tree, path, field);
    return text.empty() ? -1 : std::stoi(text);
}

}  // namespace

TEST(QuestFight, RivalWolvesRunTheCatDownAndBiteItAndItKillsThem) {
    Workspace w;
    const auto r = playQuest(w, "fight_wolves.txt", 16);
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string tree = w.read("tree.txt");
    const int health = intField(tree, "Player", "StatusC.health");
    EXPECT_GT(health, 0);
    EXPECT_LT(health, intField(tree, "Player", "StatusC.maxHealth")) << "the wolves' bites hurt";
    EXPECT_GE(intField(tree, "QuestManager", "QuestManager.enemyDead"), 2);
}

TEST(QuestFight, TheSpecialAttackPicksTwoWolvesAndStrikesThem) {
    Workspace w;
    const auto r = playQuest(w, "fight_special.txt", 25);
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string tree = w.read("tree.txt");
    EXPECT_EQ(intField(tree, "QuestManager", "QuestManager.enemyDead"), 2) << "each picked wolf counted once";
    EXPECT_EQ(fieldOf(tree, "Quests/Quest25/Wolf1", "StatusC.dead"), "false") << "the wolves not picked live on";
}

// The cat never bites: the clan's bites alone kill the rival wolves.
TEST(QuestFight, TheClanComesOutBesideTheCatFollowsItAndFights) {
    Workspace w;
    const auto r = playQuest(w, "fight_clan.txt", 16);
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string tree = w.read("tree.txt");
    EXPECT_GE(intField(tree, "QuestManager", "QuestManager.enemyDead"), 1);
    int hurtAllies = 0;
    for (const char* ally : {"Clan/ClanWolf0", "Clan/ClanWolf1", "Clan/ClanWolf2"})
        hurtAllies += intField(tree, ally, "StatusC.health") < intField(tree, ally, "StatusC.maxHealth");
    EXPECT_GE(hurtAllies, 1) << "the rivals bite back at the clan";
}

// The offer of a charge pays only for an advert watched to the end, never for the press.
TEST(QuestFight, TheOfferOfASpecialAttackPaysOnlyForAWatchedAdvert) {
    Workspace w;
    const auto r = runGame({"--headless", "--data-dir", w.path("data"), "--pref-int", "Policy=2", "--pref-int",
                            "Started=1", "--pref-int", "Tutorial1=1", "--pref-text", "PlayerName=Rex", "--pref-int",
                            "CurrentQuest=25", "--pref-int", "S_Atk=0", "--script",
                            std::string(APEX_SCRIPTS_DIR) + "/fight_special_offer.txt"});
    EXPECT_EQ(r.status, 0) << r.output;
}
