/*
 * Checks the wallet's balances, ledger lines and key writes, both in a save kept in a folder and
 * in saves held in memory. The Wallet and Prefs calls name no save: they act on the current one,
 * so a test must keep its save alive while it uses them. Folder tests close a save by ending its
 * scope and then open the folder again, which shows what was stored rather than what was in
 * memory. After a run of changes the ledger is replayed from zero and compared with the balance.
 */
#include <sqlite3.h>

#include <limits>

#include "SaveFolder.h"

using namespace apex;
using namespace apex::test;

namespace {

using Wallet_ = SaveFolder;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Every line follows from the one before it, and the last one is the balance.
void expectLedgerAddsUp(const std::vector<LedgerEntry>& ledger, const std::string& currency) {
    std::int64_t running = 0;
    for (const auto& entry : ledger) {
        if (entry.currency != currency) continue;
        running += entry.amount;
        EXPECT_EQ(entry.balanceAfter, running) << "at \"" << entry.reason << "\"";
    }
    EXPECT_EQ(running, Wallet::balance(currency));
}

}  // namespace

TEST_F(Wallet_, StartingCoinsArriveOnlyWhenTheWalletIsCreated) {
    {
        const auto save = openSave({.startingCoins = 500});
        EXPECT_EQ(Wallet::balance(), 500);
        Wallet::add("coins", -120, "bought hat 3");
    }
    // The same figure, a larger one and none at all: each reopening must still give 500 - 120 =
    // 380.
    for (const std::int32_t starting : {500, 9999, 0}) {
        const auto save = openSave({.startingCoins = starting});
        EXPECT_EQ(Wallet::balance(), 380) << "opened with a starting balance of " << starting;
    }
    const auto save = openSave();
    const auto ledger = Wallet::ledger();
    ASSERT_EQ(ledger.size(), 2u);
    EXPECT_EQ(ledger[0].reason, "starting coins");
    EXPECT_EQ(ledger[0].amount, 500);
    EXPECT_EQ(ledger[1].reason, "bought hat 3");
    EXPECT_EQ(ledger[1].balanceAfter, 380);
}

TEST_F(Wallet_, TheLedgerRecordsEveryChangeOfEveryCurrencyAndSurvivesReopening) {
    const std::int64_t before = std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::system_clock::now().time_since_epoch())
                                    .count();
    {
        const auto save = openSave({.startingCoins = 100});
        Wallet::add("coins", 1000, "coin bonus");
        Wallet::add("gems", 5, "pack 2");
        Wallet::add("coins", -1000, "revive");
        Wallet::set("coins", 42, "set from the command line");
        // A change of nothing with no reason still gets its line, the bare "coins: " in the list
        // below.
        Wallet::add("coins", 0, "");
        EXPECT_EQ(Wallet::balance("gems"), 5);
        EXPECT_EQ(Wallet::balance("never used"), 0);
    }
    const auto save = openSave();
    EXPECT_EQ(Wallet::balance(), 42);
    EXPECT_EQ(Wallet::balance("gems"), 5);
    const auto ledger = Wallet::ledger();
    std::vector<std::string> reasons;
    for (const auto& entry : ledger) {
        reasons.push_back(entry.currency + ": " + entry.reason);
        // The second of slack lets a time rounded down to whole seconds pass.
        EXPECT_GE(entry.timeMs, before - 1000);
    }
    EXPECT_EQ(reasons, (std::vector<std::string>{"coins: starting coins", "coins: coin bonus", "gems: pack 2",
                                                 "coins: revive", "coins: set from the command line", "coins: "}));
    // The balance was 100 + 1000 - 1000 = 100 before the set to 42, so a set is logged as its
    // difference, -58.
    EXPECT_EQ(ledger[4].amount, 42 - 100);
    expectLedgerAddsUp(ledger, "coins");
    expectLedgerAddsUp(ledger, "gems");
}

TEST(WalletLimits, TheBalanceStopsAtTheIntegerLimitsInsteadOfWrapping) {
    struct Case {
        std::int32_t start;
        std::int32_t add;
        std::int32_t expected;
        bool clamped;
    };
    // kMin + kMax = -1 and kMax - kMax = 0 use the largest operands that still fit, so they must
    // pass without a clamp or a message.
    const Case cases[] = {
        {kMax - 5, 10, kMax, true},   {kMax, kMax, kMax, true},   {kMin + 5, -10, kMin, true},
        {kMin, kMin, kMin, true},     {kMin, kMax, -1, false},    {kMax, -kMax, 0, false},
        {-10, 3, -7, false},
    };
    for (const Case& c : cases) {
        const auto save = SaveStore::openInMemory();
        SaveStore::setCurrent(save.get());
        Wallet::set("coins", c.start, "set-up");
        // Counted after the set-up, so that neither its log lines nor an earlier case's message
        // can pass for this one.
        const std::size_t logged = Log::totalWritten();
        // A clamped change still counts as done: add returns true.
        EXPECT_TRUE(Wallet::add("coins", c.add, "reward"));
        EXPECT_EQ(Wallet::balance(), c.expected) << c.start << " + " << c.add;
        const bool saidSo = Log::totalWritten() > logged && Log::lines().back().find("would pass its limit") != std::string::npos;
        EXPECT_EQ(saidSo, c.clamped) << c.start << " + " << c.add;
        expectLedgerAddsUp(Wallet::ledger(), "coins");
    }
    SaveStore::setCurrent(nullptr);
}

TEST(WalletInMemory, StartsWithTheStartingCoins) {
    const auto save = SaveStore::openInMemory({.startingCoins = 250});
    SaveStore::setCurrent(save.get());
    EXPECT_EQ(Wallet::balance(), 250);
    EXPECT_EQ(Wallet::ledger().size(), 1u);
    SaveStore::setCurrent(nullptr);
}

// A purchase is its debit and its item: the save holds both or neither, however the game dies.
TEST_F(Wallet_, KeysAndTheirCoinChangeLandTogetherOrNotAtAll) {
    {
        const auto save = openSave({.startingCoins = 900});
        EXPECT_TRUE(Wallet::addWithKeys("coins", -600, {{"HatHorns", 1}, {"setHat", 2}}, "bought hat HatHorns"));
        EXPECT_EQ(Prefs::getInt("HatHorns"), 1);
        EXPECT_EQ(Wallet::balance(), 300);
        // The debit's ledger line never lands from here on, as if the game died writing it.
        sqlite3* db = nullptr;
        // A second connection to the same file. The trigger is stored in the database, so it also
        // fires for inserts made by the open save, and it outlasts this connection.
        ASSERT_EQ(sqlite3_open((dir / "save.db").c_str(), &db), SQLITE_OK);
        // ABORT undoes only the failing insert and leaves a surrounding transaction open. Any key
        // written earlier in it goes away only if the wallet rolls back.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TRIGGER dies BEFORE INSERT ON ledger WHEN NEW.reason = 'bought skin SkinSnow' "
                               "BEGIN SELECT RAISE(ABORT, 'the game died here'); END;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
        EXPECT_FALSE(Wallet::addWithKeys("coins", -200, {{"SkinSnow", 1}, {"setTexture", 1}}, "bought skin SkinSnow"));
    }
    const auto save = openSave();
    EXPECT_EQ(Prefs::getInt("HatHorns"), 1);
    EXPECT_EQ(Prefs::getInt("setHat"), 2);
    EXPECT_EQ(Prefs::getInt("SkinSnow"), 0) << "the skin must not be owned without its debit";
    EXPECT_EQ(Prefs::getInt("setTexture"), 0);
    EXPECT_EQ(Wallet::balance(), 300);
    const auto ledger = Wallet::ledger();
    ASSERT_EQ(ledger.size(), 2u);
    EXPECT_EQ(ledger[1].reason, "bought hat HatHorns");
    expectLedgerAddsUp(ledger, "coins");
}
