/*
 * Checks that preferences keep their value and type across launches, that an absent key or one of
 * another type reads the fallback, and that a refused write still counts for the current run. The
 * tests that reopen a save let the first store close at the end of a block, so the later checks
 * read the file and not memory. One test runs with no store set at all. The last one does its
 * writes in a child process, because the file size limit it sets would otherwise hold for the
 * whole test runner.
 */
#include <sys/resource.h>

#include <cmath>
#include <limits>

#include "SaveFolder.h"

using namespace apex;
using namespace apex::test;

namespace {

using Prefs_ = SaveFolder;

// Awkward values of each type, as the game might write them.
const std::vector<PrefEntry> kAwkward = {
    {"CurrentQuest", std::int32_t{7}},
    {"HP", std::numeric_limits<std::int32_t>::max()},
    {"Level", std::numeric_limits<std::int32_t>::min()},
    {"PlayerName", std::string("Zoë 🐘 'O''Brien\"; DROP TABLE prefs; --")},
    {"PlayerX", -1234.5625f},
    {"PlayerY", std::numeric_limits<float>::denorm_min()},
    {"PlayerZ", std::numeric_limits<float>::infinity()},
    {"ID_0", std::string()},
    {"ID_1", std::string("a\0b", 3)},
    {"ID_2", std::string(100000, 'x')},
    {"Whole", 2.0f},     // a float with no fraction stays a float
    {"Digits", std::string("42")},  // a text that looks like a number stays a text
};

// Picks the setter by the type the variant holds, so each value is stored as its own type. The
// parameter list keeps this apart from the writeAll for pipes in SaveFolder.h.
void writeAll(const std::vector<PrefEntry>& entries) {
    for (const auto& [key, value] : entries) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            EXPECT_TRUE(Prefs::setInt(key, *i));
        } else if (const auto* f = std::get_if<float>(&value)) {
            EXPECT_TRUE(Prefs::setFloat(key, *f));
        } else {
            EXPECT_TRUE(Prefs::setString(key, std::get<std::string>(value)));
        }
    }
}

// Works on a copy, so kAwkward keeps its order. Digits, for example, moves from last place to
// second, right after CurrentQuest.
std::vector<PrefEntry> sortedByKey(std::vector<PrefEntry> entries) {
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    return entries;
}

}  // namespace

TEST_F(Prefs_, ValuesOfEveryTypeSurviveReopeningAndListSortedWithTheirTypes) {
    {
        const auto save = openSave();
        writeAll(kAwkward);
        EXPECT_EQ(Prefs::entries(), sortedByKey(kAwkward));
    }
    const auto save = openSave();
    EXPECT_EQ(Prefs::entries(), sortedByKey(kAwkward));
    EXPECT_EQ(Prefs::getInt("HP"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Prefs::getFloat("PlayerX"), -1234.5625f);
    EXPECT_EQ(Prefs::getString("ID_1"), std::string("a\0b", 3));
}

TEST_F(Prefs_, NotANumberSurvivesReopening) {
    {
        const auto save = openSave();
        // NaN is unequal to itself, so in kAwkward it would spoil the list comparison. SQLite also
        // turns a NaN bound as a double into NULL, which makes it a case of its own.
        Prefs::setFloat("PlayerX", std::numeric_limits<float>::quiet_NaN());
    }
    const auto save = openSave();
    EXPECT_TRUE(std::isnan(Prefs::getFloat("PlayerX", 1.f)));
}

TEST_F(Prefs_, AbsentKeysReadTheFallbackAndKeysAreCaseSensitive) {
    {
        const auto save = openSave();
        EXPECT_EQ(Prefs::getInt("S_Atk", 1), 1);
        EXPECT_EQ(Prefs::getInt("CurrentQuest"), 0);
        EXPECT_EQ(Prefs::getFloat("PlayerX"), 0.f);
        EXPECT_EQ(Prefs::getString("PlayerName"), "");
        EXPECT_EQ(Prefs::getString("PlayerName", "Player"), "Player");
        Prefs::setInt("CurrentQuest", 3);
    }
    const auto save = openSave();
    EXPECT_EQ(Prefs::getInt("CurrentQuest"), 3);
    EXPECT_EQ(Prefs::getInt("currentQuest"), 0);
    EXPECT_EQ(Prefs::getInt("CURRENTQUEST", -1), -1);
    // A different case makes a second key, so the 3 under CurrentQuest must stay.
    Prefs::setInt("currentQuest", 9);
    EXPECT_EQ(Prefs::getInt("CurrentQuest"), 3);
}

TEST_F(Prefs_, AKeyHoldingAnotherTypeReadsTheFallback) {
    {
        const auto save = openSave();
        Prefs::setFloat("PlayerX", 1.5f);
        Prefs::setString("PlayerName", "42");
        Prefs::setInt("Policy", 2);
        // Nothing is converted: 1.5 read as an int gives the fallback 7 and not 1, and below the
        // text 42 gives -1 and not 42.
        EXPECT_EQ(Prefs::getInt("PlayerX", 7), 7);
        EXPECT_EQ(Prefs::getString("PlayerX", "none"), "none");
        EXPECT_EQ(Prefs::getInt("PlayerName", -1), -1);
        EXPECT_EQ(Prefs::getFloat("PlayerName", -1.f), -1.f);
        EXPECT_EQ(Prefs::getFloat("Policy", 0.5f), 0.5f);
        EXPECT_EQ(Prefs::getString("Policy", "none"), "none");
        // Writing another type replaces the key.
        Prefs::setString("Policy", "accepted");
    }
    const auto save = openSave();
    EXPECT_EQ(Prefs::getInt("Policy", -1), -1);
    EXPECT_EQ(Prefs::getString("Policy"), "accepted");
}

TEST(PrefsWithoutSave, UseOneStoreInMemoryAndSaySoOnce) {
    SaveStore::setCurrent(nullptr);
    // The check below adds to this figure, so it does not depend on what the memory store held
    // before.
    const std::int32_t before = Wallet::balance();
    Prefs::setInt("Tutorial1", 1);
    Wallet::add("coins", 1000, "coin bonus");
    EXPECT_EQ(Prefs::getInt("Tutorial1"), 1);
    EXPECT_EQ(Wallet::balance(), before + 1000);
    int said = 0;
    for (const auto& line : Log::lines())
        said += line == "No save store is open; progress of this run is kept in memory only.";
    EXPECT_EQ(said, 1);
}

// A disk that refuses the write (here: a file size limit, the way a full disk refuses it).
TEST_F(Prefs_, AFailedWriteSaysWhyAndTheRunKeepsTheNewValueWhileTheSaveKeepsTheOld) {
    const std::string report = reportFromChild([&] {
        const auto save = openSave();
        Prefs::setString("PlayerName", "Mia");
        Wallet::add("coins", 300, "quest");
        ::signal(SIGXFSZ, SIG_IGN);
        // The limit equals the log's present size, so a write that has to grow the log fails. With
        // SIGXFSZ ignored, that write returns an error instead of ending the process.
        const auto logSize = fs::file_size(dir / "save.db-wal");
        const rlimit limit{logSize, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);

        std::string seen;
        seen += Prefs::setString("PlayerName", "Zoe") ? "pref saved; " : "pref refused; ";
        seen += "run reads " + Prefs::getString("PlayerName") + "; ";
        seen += Wallet::add("coins", -100, "hat") ? "coins saved; " : "coins refused; ";
        seen += "run holds " + std::to_string(Wallet::balance()) + "; ";
        const std::string said = "Could not save to " + (dir / "save.db").string() + " (";
        // Two changes are refused, but the expected report holds the logged line once.
        for (const auto& line : Log::lines())
            if (line.starts_with(said)) seen += "logged: " + line.substr(said.size());
        return seen;
    });
    EXPECT_EQ(report,
              "pref refused; run reads Zoe; coins refused; run holds 200; logged: disk I/O error); the game goes on "
              "and keeps trying. Free some disk space or make the data folder writable, or the changes since then are "
              "lost when the game closes.");

    // The limit ended with the child. The refused name and the -100 are gone, leaving Mia, 300
    // coins and two ledger lines, the opening one and the quest.
    const auto save = openSave();
    EXPECT_EQ(Prefs::getString("PlayerName"), "Mia");
    EXPECT_EQ(Wallet::balance(), 300);
    EXPECT_EQ(Wallet::ledger().size(), 2u);
}
