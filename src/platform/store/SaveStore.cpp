/*
 * Keeps preferences and balances in memory and mirrors each change into a SQLite file. Reads are
 * answered from the maps; a change goes into the maps first, then into a queue that is written
 * oldest first, so a failing disk delays saving without stopping the game. Opening takes the
 * folder lock, then attach checks, loads and prepares the file, ending in ok, refused or broken; a
 * broken file is moved aside and attach runs once more. The write statements exist only after
 * attach succeeds, and detach must finalize them before the file is moved.
 */
#include "platform/store/SaveStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/store/BrokenSave.h"

namespace apex {
namespace fs = std::filesystem;

namespace {

// Raised when the tables change; a save from a newer game is refused rather than misread.
constexpr std::int64_t kFormat = 1;

// Value is untyped so a float stays a float and a text that looks like a number stays a text;
// kind says which of the three the game wrote.
constexpr const char* kTables = R"(
CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value ANY) STRICT;
CREATE TABLE IF NOT EXISTS wallet(currency TEXT PRIMARY KEY NOT NULL, balance INTEGER NOT NULL) STRICT;
CREATE TABLE IF NOT EXISTS ledger(id INTEGER PRIMARY KEY, time_ms INTEGER NOT NULL, currency TEXT NOT NULL,
    amount INTEGER NOT NULL, balance_after INTEGER NOT NULL, reason TEXT NOT NULL) STRICT;
)";

// These numbers are stored in the kind column, so changing one would make existing saves read as
// the wrong type.
constexpr std::int64_t kIntKind = 0;
constexpr std::int64_t kFloatKind = 1;
constexpr std::int64_t kTextKind = 2;

// Ends a sentence begun elsewhere, hence the small first letter.
constexpr const char* kTryAnotherFolder = "start with --data-dir to use another folder.";

// Not an owner: whoever holds the store keeps it alive. The atomic covers this pointer only; the
// maps and the queue behind it are used without a lock.
std::atomic<SaveStore*> gCurrent{nullptr};

std::int64_t nowMs() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}

// The file holds 64-bit integers and the game 32-bit ones, so a larger number is held at the limit
// instead of wrapping: 3000000000 reads as 2147483647.
std::int32_t clampToInt32(const std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Only these say the bytes of the save are wrong. Everything else (a full disk, a shared-memory
// file that cannot be made, permissions, another program holding the file) comes from the
// machine: moving a good save aside for it would start the player from nothing, so the game
// refuses to start and leaves the file as it is.
bool failureIsTheSaves(const int code) {
    // The low byte of an extended code is its primary code: 267, a form of SQLITE_CORRUPT, gives
    // 267 & 255 = 11, which is SQLITE_CORRUPT itself. A plain comparison would miss it.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The result's store stays null, which is how the caller tells a refusal from a success.
OpenResult refusal(std::string error) {
    logDebug(error);
    OpenResult result;
    result.error = std::move(error);
    return result;
}

fs::path normalFolder(const fs::path& dataDir) {
    std::error_code ec;
    fs::path folder = fs::absolute(dataDir, ec);
    if (ec) folder = dataDir;
    folder = folder.lexically_normal();
    // A path ending in a slash has no filename, so "/data/apex/" becomes "/data/apex". The root is
    // left alone.
    if (!folder.has_filename() && folder.has_parent_path() && folder != folder.root_path()) folder = folder.parent_path();
    return folder;
}

}  // namespace

OpenResult SaveStore::open(const fs::path& dataDir, const StoreOptions& options) {
    const fs::path folder = normalFolder(dataDir);
    const std::string where = folder.string();
    std::error_code ec;
    fs::create_directories(folder, ec);
    // A folder that already exists is no error for create_directories, so the second test is what
    // confirms that a directory stands there.
    if (ec || !fs::is_directory(folder, ec))
        return refusal("Cannot create the data folder " + where + " (" + (ec ? ec.message() : "a file has that name") +
                       "); check the path and its permissions, or " + kTryAnotherFolder);

    // The lock is a member of the store, so every early return below lets go of the folder as the
    // store is destroyed.
    std::unique_ptr<SaveStore> store(new SaveStore);
    std::string reason;
    switch (store->lock_.acquire(folder, reason)) {
        case FolderLock::Result::heldElsewhere:
            return refusal("Another Apex is already running with the data folder " + where +
                           "; close it or start with --data-dir to use another folder.");
        case FolderLock::Result::failed:
            return refusal("The data folder " + where + " cannot be written (" + reason + "); make it writable or " +
                           kTryAnotherFolder);
        case FolderLock::Result::locked:
            break;
    }

    const fs::path file = folder / "save.db";
    OpenResult result;
    Attach attached = store->attach(file, options);
    if (attached == Attach::broken) {
        const std::string why = store->failure_;
        // The connection has to be gone before the files are renamed. The folder lock is not
        // released by this, so no second game can step in between the move and the new save.
        store->detach();
        const KeptAside kept = keepBrokenSaveAside(file);
        if (kept.path.empty())
            return refusal("Save data at " + file.string() + " is unreadable (" + why + ") and could not be moved aside (" +
                           kept.error + "); move it out of the folder by hand, or " + kTryAnotherFolder);
        result.notice = "Save data at " + file.string() + " is unreadable (" + why + "); it was kept as " +
                        kept.path.string() + " and a new save was started.";
        logDebug(result.notice);
        // With the old file gone, this creates an empty save.db and takes the fresh path through
        // attach. Another broken verdict is not moved aside again, which keeps this from looping.
        attached = store->attach(file, options);
        if (attached == Attach::broken)
            return refusal("A new save could not be started at " + file.string() + " (" + store->failure_ + "); " +
                           kTryAnotherFolder);
    }
    // Reached from either attach. detach leaves failure_ alone, so its text can still be reported
    // afterwards.
    if (attached == Attach::refused) {
        store->detach();
        return refusal(store->failure_);
    }
    result.store = std::move(store);
    return result;
}

// An empty path makes the database live in memory; attach then skips the write-ahead log but still
// creates the tables and the starting coins.
std::unique_ptr<SaveStore> SaveStore::openInMemory(const StoreOptions& options) {
    std::unique_ptr<SaveStore> store(new SaveStore);
    if (store->attach({}, options) != Attach::ok) {
        logDebug("Could not start a save in memory: " + store->failure_);
        return nullptr;
    }
    return store;
}

void SaveStore::setCurrent(SaveStore* const store) { gCurrent.store(store); }

SaveStore& SaveStore::current() {
    if (SaveStore* const store = gCurrent.load()) return *store;
    // Built on the first call made without a current store and kept until the program ends, so
    // later calls of that kind share its values. They are not carried over into a store that is
    // made current afterwards.
    static const std::unique_ptr<SaveStore> runOnly = [] {
        logDebug("No save store is open; progress of this run is kept in memory only.");
        return openInMemory();
    }();
    return *runOnly;
}

SaveStore* SaveStore::opened() { return gCurrent.load(); }

SaveStore::~SaveStore() {
    SaveStore* self = this;
    // Clears the pointer only if it still names this store; when another one has been made current
    // meanwhile, the exchange fails and that one stays.
    gCurrent.compare_exchange_strong(self, nullptr);
}

const fs::path& SaveStore::file() const { return file_; }

// The pointer looks into prefs_, so a later write to the same key changes what it shows.
const PrefValue* SaveStore::findPref(const std::string_view key) const {
    const auto it = prefs_.find(key);
    return it == prefs_.end() ? nullptr : &it->second;
}

bool SaveStore::writePref(const std::string_view key, const PrefValue& value) {
    SaveChange change;
    change.prefs.push_back({std::string(key), value});
    return apply(std::move(change));
}

std::vector<PrefEntry> SaveStore::prefEntries() const {
    std::vector<PrefEntry> entries;
    entries.reserve(prefs_.size());
    for (const auto& [key, value] : prefs_) entries.push_back({key, value});
    // Sorted here so that the result does not depend on the order of the map.
    std::sort(entries.begin(), entries.end(), [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
    return entries;
}

std::int32_t SaveStore::balance(const std::string_view currency) const {
    const auto it = balances_.find(currency);
    return it == balances_.end() ? 0 : it->second;
}

// What the file is known to hold, which trails balance() while changes wait. An unknown currency
// counts as 0 in both.
std::int32_t SaveStore::savedBalance(const std::string_view currency) const {
    const auto it = savedBalances_.find(currency);
    return it == savedBalances_.end() ? 0 : it->second;
}

// The balance is the new total and change is the step recorded in the ledger: spending 30 of 100
// passes 70 and -30. The two are not checked against each other.
bool SaveStore::writeBalance(const std::string_view currency, const std::int32_t balance, const std::int64_t change,
                             const std::string_view reason) {
    SaveChange c;
    c.balance = BalanceChange{std::string(currency), balance, change, std::string(reason)};
    return apply(std::move(c));
}

// Memory takes the new values whatever the disk does, so the game sees them at once. True means
// the whole queue was written, this change and all older ones; false means at least this one still
// waits.
bool SaveStore::apply(SaveChange change) {
    // Zero stands for "not stamped yet". Stamping before queueing gives the ledger the time of the
    // change, not of the write that finally succeeds.
    if (change.balance && change.balance->timeMs == 0) change.balance->timeMs = nowMs();
    for (const PrefEntry& pref : change.prefs) prefs_.insert_or_assign(pref.key, pref.value);
    if (change.balance) balances_.insert_or_assign(change.balance->currency, change.balance->balance);
    // Read before the push below. Only the first change to get stuck logs the failure; the ones
    // that join it stay quiet.
    const bool wasSaving = waiting_.empty();
    waiting_.push_back(std::move(change));
    if (writeWaiting()) return true;
    if (wasSaving)
        logDebug("Could not save to " + whereText() + " (" + waitReason_ +
                 "); the game goes on and keeps trying. Free some disk space or make the data folder writable, or "
                 "the changes since then are lost when the game closes.");
    return false;
}

// Meant to be called again and again: it returns at once when nothing waits, and otherwise tries
// at most once a second. The steady clock keeps that pause right when the system time is changed.
bool SaveStore::keepTrying() {
    if (waiting_.empty()) return true;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastTry_ < std::chrono::seconds(1)) return false;
    // Taken now because a successful writeWaiting leaves the queue empty.
    const std::size_t count = waiting_.size();
    if (!writeWaiting()) return false;
    logDebug("The save at " + whereText() + " is written again; the " + std::to_string(count) +
             (count == 1 ? " change that waited is" : " changes that waited are") + " kept.");
    return true;
}

std::size_t SaveStore::unsavedChanges() const { return waiting_.size(); }

std::string SaveStore::warning() const {
    if (waiting_.empty()) return {};
    std::string text = "Progress is not being saved (" + waitReason_ + "). Free some disk space; the game keeps trying. " +
                       std::to_string(waiting_.size()) + (waiting_.size() == 1 ? " change waits" : " changes wait");
    // Preferences may wait while the coins are already saved, so the amounts are named only when
    // they differ.
    const std::int32_t shown = balance("coins");
    const std::int32_t kept = savedBalance("coins");
    if (shown != kept)
        text += "; the save holds " + std::to_string(kept) + " coins, not " + std::to_string(shown);
    return text + ".";
}

// Oldest first, each change in its own transaction, stopping at the first the disk refuses.
bool SaveStore::writeWaiting() {
    // Set before the attempt, so a failed one also starts the one-second pause of keepTrying, even
    // when apply made it.
    lastTry_ = std::chrono::steady_clock::now();
    while (!waiting_.empty()) {
        // A change leaves the queue only after write succeeds. On failure it stays in front, so a
        // later change can never reach the file before an older one.
        if (!write(waiting_.front())) {
            waitReason_ = db_.errorText();
            return false;
        }
        // Must come before the pop, since b refers into the front element.
        if (const auto& b = waiting_.front().balance) savedBalances_.insert_or_assign(b->currency, b->balance);
        waiting_.pop_front();
    }
    waitReason_.clear();
    return true;
}

// Writes one change whole or not at all. Each step runs only while saved is true, so the first
// failure skips the rest and ends in the rollback, and the same change can be tried again without
// a doubled ledger row.
bool SaveStore::write(const SaveChange& change) {
    if (!db_.isOpen() || !upsertPref_.prepared()) return db_.noteFailure(SQLITE_MISUSE);
    // A single key needs no transaction of its own around it: the statement is one.
    const bool alone = change.prefs.size() == 1 && !change.balance;
    // BEGIN IMMEDIATE asks for the write lock up front, so a busy file is met here, before any row
    // has been touched.
    bool saved = alone || begin_.run();
    for (std::size_t i = 0; saved && i < change.prefs.size(); ++i) {
        const PrefEntry& pref = change.prefs[i];
        upsertPref_.bindText(1, pref.key);
        if (const auto* n = std::get_if<std::int32_t>(&pref.value)) {
            upsertPref_.bindInt(2, kIntKind);
            upsertPref_.bindInt(3, *n);
        } else if (const auto* f = std::get_if<float>(&pref.value)) {
            upsertPref_.bindInt(2, kFloatKind);
            // SQLite stores a NaN as NULL; loadPrefs turns a NULL of this kind back into NaN.
            upsertPref_.bindDouble(3, *f);
        } else {
            upsertPref_.bindInt(2, kTextKind);
            upsertPref_.bindText(3, std::get<std::string>(pref.value));
        }
        saved = upsertPref_.run();
    }
    if (saved && change.balance) {
        const BalanceChange& b = *change.balance;
        upsertBalance_.bindText(1, b.currency);
        upsertBalance_.bindInt(2, b.balance);
        saved = upsertBalance_.run();
        if (saved) {
            insertLedger_.bindInt(1, b.timeMs);
            insertLedger_.bindText(2, b.currency);
            insertLedger_.bindInt(3, b.change);
            insertLedger_.bindInt(4, b.balance);
            insertLedger_.bindText(5, b.reason);
            saved = insertLedger_.run();
        }
    }
    if (saved && !alone) saved = commit_.run();
    // For a single key no transaction is open and this does nothing. After a failed COMMIT it
    // closes the one that may still be open, without which the next BEGIN would fail.
    if (!saved) db_.rollback();
    return saved;
}

// Read from the database, not from memory, so changes still waiting are missing. If reading fails
// midway, the rows gathered so far are returned.
std::vector<LedgerEntry> SaveStore::ledger() {
    std::vector<LedgerEntry> entries;
    SqlStatement rows;
    if (!rows.prepare(db_, "SELECT time_ms, currency, amount, balance_after, reason FROM ledger ORDER BY id"))
        return entries;
    while (rows.nextRow())
        entries.push_back({rows.columnInt(0), rows.columnText(1), rows.columnInt(2), clampToInt32(rows.columnInt(3)),
                           rows.columnText(4)});
    return entries;
}

// The order matters: the checks and the loading of an existing save come before the first
// statement that may write. A refused save is good or unknown and must stay in place; a broken one
// may be moved aside by open.
SaveStore::Attach SaveStore::attach(const fs::path& file, const StoreOptions& options) {
    file_ = file;
    if (!db_.open(file)) return failed();
    if (db_.isReadOnly()) {
        failure_ = "Save data at " + whereText() + " cannot be written (the file is read-only); make it writable or " +
                   kTryAnotherFolder;
        return Attach::refused;
    }
    // Wait up to two seconds for another program's lock before a statement fails as busy.
    sqlite3_busy_timeout(db_.handle(), 2000);

    // SQLite hardly looks at a file when opening it, so one that is no database at all usually
    // shows itself here.
    SqlStatement check;
    if (!check.prepare(db_, "PRAGMA quick_check")) return failed();
    std::string verdict;
    // A sound file gives the single row "ok"; a damaged one gives a row for each problem, of which
    // the first is kept. Reading to the end lets failed() tell a broken-off check from a finished
    // one.
    while (check.nextRow())
        if (verdict.empty()) verdict = check.columnText(0);
    if (check.failed()) return failed();
    if (verdict != "ok") {
        failure_ = "its check found: " + verdict;
        return Attach::broken;
    }

    SqlStatement version;
    if (!version.prepare(db_, "PRAGMA user_version") || !version.nextRow()) return failed();
    const std::int64_t format = version.columnInt(0);
    // A statement stopped on a row still holds a read on the database, which would get in the way
    // of changing the journal mode below.
    version.finalize();
    if (format > kFormat) {
        failure_ = "Save data at " + whereText() + " was written by a newer version of Apex (format " +
                   std::to_string(format) + "; this one reads up to " + std::to_string(kFormat) +
                   "); update the game or " + kTryAnotherFolder;
        return Attach::refused;
    }

    // Everything up to here only reads, so a save found broken is kept exactly as it was.
    const bool fresh = format == 0;
    // SQLite gives a new database user_version 0, so 0 together with no tables means a new save.
    // With tables present, it is someone else's database.
    if (fresh && !isEmpty()) {
        failure_ = "it holds tables that Apex did not make";
        return Attach::broken;
    }
    // Preparing the writes here also proves that the columns they name exist, before anything in
    // the file is changed.
    if (!fresh && !(loadPrefs() && loadBalances() && prepareWrites())) return schemaFailed();

    // The write-ahead log makes a durable write one sync of one file.
    if (!file.empty() && !db_.exec("PRAGMA journal_mode = WAL")) return failed();
    // FULL syncs the log at every commit, so a change reported as written survives a power cut.
    if (!db_.exec("PRAGMA synchronous = FULL")) return failed();
    // The statements compile against the tables, so those must be created first. loadBalances then
    // picks up the starting coins; preferences need no loading, as their table is new.
    if (fresh && !(createTables(options) && loadBalances() && prepareWrites())) return failed();
    return Attach::ok;
}

bool SaveStore::isEmpty() {
    SqlStatement tables;
    return tables.prepare(db_, "SELECT 1 FROM sqlite_schema LIMIT 1") && !tables.nextRow() && !tables.failed();
}

// Sorts the last failure noted in db_ into refused or broken. For refused, failure_ is a whole
// message for the player; for broken it is only the reason, which open puts into its own sentence.
SaveStore::Attach SaveStore::failed() {
    if (!failureIsTheSaves(db_.errorCode())) {
        failure_ = "Save data at " + whereText() + " cannot be used (" + db_.errorText() +
                   "); make sure the data folder is writable and the disk has free space, or " + kTryAnotherFolder +
                   " The save was left as it is.";
        return Attach::refused;
    }
    failure_ = db_.errorText();
    return Attach::broken;
}

// Reading the tables of a save stamped as ours: a plain SQL error there means they are not
// the tables this game made ("no such column: key").
SaveStore::Attach SaveStore::schemaFailed() {
    // SQLITE_ERROR is not among the codes failureIsTheSaves accepts, so failed() would refuse such
    // a save and leave it blocking every start.
    if ((db_.errorCode() & 0xff) == SQLITE_ERROR) {
        failure_ = db_.errorText();
        return Attach::broken;
    }
    return failed();
}

// The starting coins go in with the tables, in one transaction: a save either has both or
// neither, so a crash here cannot grant them twice.
bool SaveStore::createTables(const StoreOptions& options) {
    if (!db_.exec("BEGIN IMMEDIATE")) return false;
    SqlStatement wallet;
    SqlStatement ledger;
    bool done = db_.exec(kTables) && wallet.prepare(db_, "INSERT INTO wallet(currency, balance) VALUES('coins', ?1)") &&
                ledger.prepare(db_,
                               "INSERT INTO ledger(time_ms, currency, amount, balance_after, reason) "
                               "VALUES(?1, 'coins', ?2, ?2, 'starting coins')");
    if (done) {
        wallet.bindInt(1, options.startingCoins);
        done = wallet.run();
    }
    if (done) {
        ledger.bindInt(1, nowMs());
        // Bound once and used twice by the statement: with 100 starting coins, both amount and
        // balance_after are 100.
        ledger.bindInt(2, options.startingCoins);
        done = ledger.run();
    }
    // Finalized before the transaction ends, so neither statement is still open on it at COMMIT or
    // ROLLBACK.
    wallet.finalize();
    ledger.finalize();
    const std::string stamp = "PRAGMA user_version = " + std::to_string(kFormat);
    // The version stamp is part of the transaction too. If the game dies before COMMIT, the file
    // still reads as version 0 without tables, and the next start creates everything anew.
    done = done && db_.exec(stamp.c_str()) && db_.exec("COMMIT");
    if (!done) db_.rollback();
    return done;
}

bool SaveStore::loadPrefs() {
    SqlStatement rows;
    if (!rows.prepare(db_, "SELECT key, kind, value FROM prefs")) return false;
    while (rows.nextRow()) {
        std::string key = rows.columnText(0);
        const std::int64_t kind = rows.columnInt(1);
        const int type = rows.columnType(2);
        // The kind and the stored type must agree. A float key also accepts an integer, and an
        // integer too large for 32 bits is clamped. A row that fits no case is logged and skipped,
        // so one odd key does not cost the whole save.
        if (kind == kIntKind && type == SQLITE_INTEGER)
            prefs_.insert_or_assign(std::move(key), clampToInt32(rows.columnInt(2)));
        else if (kind == kFloatKind && (type == SQLITE_FLOAT || type == SQLITE_INTEGER))
            prefs_.insert_or_assign(std::move(key), static_cast<float>(rows.columnDouble(2)));
        else if (kind == kFloatKind && type == SQLITE_NULL)
            prefs_.insert_or_assign(std::move(key), std::numeric_limits<float>::quiet_NaN());
        else if (kind == kTextKind && type == SQLITE_TEXT)
            prefs_.insert_or_assign(std::move(key), rows.columnText(2));
        else
            logDebug("The save holds the preference \"" + key +
                     "\" in a form this game does not read; it reads as absent until it is written again.");
    }
    // nextRow gives false both at the end and on an error; only this tells a complete load from a
    // partial one.
    return !rows.failed();
}

bool SaveStore::loadBalances() {
    SqlStatement rows;
    if (!rows.prepare(db_, "SELECT currency, balance FROM wallet")) return false;
    while (rows.nextRow()) balances_.insert_or_assign(rows.columnText(0), clampToInt32(rows.columnInt(1)));
    // Just after loading nothing waits, so the shown and the saved balances start out equal.
    savedBalances_ = balances_;
    return !rows.failed();
}

bool SaveStore::prepareWrites() {
    return upsertPref_.prepare(db_,
                               "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                               "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value") &&
           upsertBalance_.prepare(db_,
                                  "INSERT INTO wallet(currency, balance) VALUES(?1, ?2) "
                                  "ON CONFLICT(currency) DO UPDATE SET balance = excluded.balance") &&
           insertLedger_.prepare(db_,
                                 "INSERT INTO ledger(time_ms, currency, amount, balance_after, reason) "
                                 "VALUES(?1, ?2, ?3, ?4, ?5)") &&
           begin_.prepare(db_, "BEGIN IMMEDIATE") && commit_.prepare(db_, "COMMIT");
}

// sqlite3_close_v2 keeps a connection alive while statements remain on it, which would hold the
// file open during the move, so they go first. Clearing the maps keeps values read from a broken
// save out of the new one.
void SaveStore::detach() {
    for (SqlStatement* s : {&upsertPref_, &upsertBalance_, &insertLedger_, &begin_, &commit_}) s->finalize();
    db_.closeUntouched();
    prefs_.clear();
    balances_.clear();
    savedBalances_.clear();
    waiting_.clear();
}

std::string SaveStore::whereText() const { return file_.empty() ? std::string("the save in memory") : file_.string(); }

}  // namespace apex
