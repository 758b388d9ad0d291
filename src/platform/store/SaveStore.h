#pragma once
// The save: one SQLite file, save.db, in the data folder, holding the preferences and the
// wallet. Every change is its own transaction and is on disk when the call returns, so a crash
// or a killed process loses nothing the game already acted on; there is nothing to flush and
// nothing to do on exit. Reads come from memory, filled when the save opens.

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/store/Database.h"
#include "platform/store/FolderLock.h"
#include "platform/store/Prefs.h"
#include "platform/store/SqlStatement.h"
#include "platform/store/Wallet.h"

namespace apex {

struct StoreOptions {
    // What the wallet holds in "coins" when it is created: on a fresh install or a new save,
    // never again on later launches.
    std::int32_t startingCoins = 0;
};

class SaveStore;

// One wallet change with its ledger line.
struct BalanceChange {
    std::string currency;
    std::int32_t balance = 0;  // after the change
    std::int64_t change = 0;
    std::string reason;
    std::int64_t timeMs = 0;  // when the game made it (0: now), not when it reached the disk
};

// What lands in the save in one transaction: after a crash the file holds all of it or none.
struct SaveChange {
    std::vector<PrefEntry> prefs;
    std::optional<BalanceChange> balance;
};

struct OpenResult {
    std::unique_ptr<SaveStore> store;  // null when the save was refused
    std::string error;                 // why it was refused, worded for the player
    std::string notice;                // what the player must be told although it opened (a save kept aside)
};

class SaveStore {
public:
    // Opens or creates dataDir/save.db, creating the folder if needed. A second game on the same
    // folder and a folder that cannot be written are refused; an unreadable save is kept aside
    // and a new one started, with a notice.
    static OpenResult open(const std::filesystem::path& dataDir, const StoreOptions& options = {});
    // A save that lives only as long as the process.
    static std::unique_ptr<SaveStore> openInMemory(const StoreOptions& options = {});

    // The store Prefs and Wallet use. With none set, a process-wide one in memory, announced
    // once in the log.
    static void setCurrent(SaveStore* store);
    static SaveStore& current();
    // The store set with setCurrent, or null: for the frame loop, which must not start one.
    static SaveStore* opened();

    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // Empty for a save in memory.
    const std::filesystem::path& file() const;

    // Null when the key was never written.
    const PrefValue* findPref(std::string_view key) const;
    bool writePref(std::string_view key, const PrefValue& value);
    std::vector<PrefEntry> prefEntries() const;

    std::int32_t balance(std::string_view currency) const;
    // Writes the new balance and its ledger line in one transaction.
    bool writeBalance(std::string_view currency, std::int32_t balance, std::int64_t change, std::string_view reason);
    // Read from the file, not memory: it is for tests and bug reports, not every frame.
    std::vector<LedgerEntry> ledger();

    // The run sees the change at once. True when it is on disk; false when the disk refused
    // it (a full disk): it then waits, in order, with every later change, and keepTrying()
    // writes them once the disk takes them again.
    bool apply(SaveChange change);
    // Writes what waits, at most once a second (the frame loop calls it every frame); true
    // when nothing waits any more.
    bool keepTrying();
    std::size_t unsavedChanges() const;
    // What the save file holds, which differs from balance() while changes wait.
    std::int32_t savedBalance(std::string_view currency) const;
    // For the player while changes wait (the window shows it as a banner, the run report
    // carries it); empty while everything is saved.
    std::string warning() const;

private:
    enum class Attach { ok, broken, refused };

    SaveStore() = default;
    Attach attach(const std::filesystem::path& file, const StoreOptions& options);
    Attach failed();
    Attach schemaFailed();
    bool isEmpty();
    bool createTables(const StoreOptions& options);
    bool loadPrefs();
    bool loadBalances();
    bool prepareWrites();
    bool write(const SaveChange& change);
    bool writeWaiting();
    void detach();
    std::string whereText() const;

    // Declared first so it is let go last, after the file is closed.
    FolderLock lock_;
    std::filesystem::path file_;
    Database db_;
    SqlStatement upsertPref_;
    SqlStatement upsertBalance_;
    SqlStatement insertLedger_;
    SqlStatement begin_;
    SqlStatement commit_;
    // Looked up by a string_view without building a string: components read keys every start.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    template <typename T>
    using KeyMap = std::unordered_map<std::string, T, KeyHash, std::equal_to<>>;

    KeyMap<PrefValue> prefs_;
    KeyMap<std::int32_t> balances_;
    KeyMap<std::int32_t> savedBalances_;
    std::deque<SaveChange> waiting_;
    std::string waitReason_;  // why the disk refused the oldest waiting change
    std::chrono::steady_clock::time_point lastTry_{};
    std::string failure_;  // why the last attach failed, in SQLite's words
};

}  // namespace apex
