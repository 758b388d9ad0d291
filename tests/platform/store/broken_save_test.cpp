// A save that cannot be read is kept aside, never lost; a folder the game cannot use is
// refused with a message that says which folder and what to do.

#include <sqlite3.h>
#include <sys/stat.h>

#include <ctime>
#include <regex>

#include "SaveFolder.h"

using namespace apex;
using namespace apex::test;

namespace {

using BrokenSave = SaveFolder;
using Refused = SaveFolder;

// The local calendar date, ten characters and a terminator in the 16 of text. Expected names are
// built from it, so they match only while the store dates kept saves by local time too.
std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// Noise that is the same on each run: the seed is fixed, so garbage(5000) equals the first 5000
// bytes of garbage(7000). Calls that must give different files therefore need different sizes.
std::string garbage(const std::size_t size) {
    std::string bytes(size, '\0');
    std::uint32_t x = 2463534242u;
    for (char& c : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x);
    }
    return bytes;
}

// Stores 300 values of 200 characters, 60000 bytes in all, which takes the file past the 32768
// bytes that the overwriting case asks for. The store closes on return, so the caller can then
// change the file.
void makeSaveWithProgress(SaveFolder& folder) {
    const auto save = folder.openSave({.startingCoins = 10});
    for (int i = 0; i < 300; ++i) Prefs::setString("info" + std::to_string(i), std::string(200, 'a' + i % 26));
}

// Goes around SaveStore to alter the file directly. sqlite3_open creates a missing file, so this
// also builds a database in an empty folder. A failed ASSERT leaves just this function, and the
// caller goes on.
void rawSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// One way to spoil a save. make starts from an empty folder and must leave a save.db behind; an
// empty reason means the wording is not checked.
struct Damage {
    const char* what;
    void (*make)(SaveFolder&);
    const char* reason;  // as the notice words it
};

const Damage kDamages[] = {
    {"not a database at all", [](SaveFolder& f) { writeBytes(f.dir / "save.db", garbage(10000)); },
     "file is not a database"},
    {"a header that is not ours", [](SaveFolder& f) { writeBytes(f.dir / "save.db", "SQLite format 3" + garbage(4000)); },
     ""},
    {"pages overwritten after the header",
     [](SaveFolder& f) {
         makeSaveWithProgress(f);
         std::string bytes = readBytes(f.dir / "save.db");
         ASSERT_GT(bytes.size(), 8u * 4096u);
         // Bytes 8192 to 24575 become noise while the first 8192 stay, so the file keeps its
         // SQLite header and the harm shows once later pages are read.
         bytes.replace(2 * 4096, 4 * 4096, garbage(4 * 4096));
         writeBytes(f.dir / "save.db", bytes);
     },
     ""},
    {"tables from something else",
     [](SaveFolder& f) {
         // The stamp of 1 presents this as a finished save, so the expected reason comes from a
         // query that misses the key column. Without a stamp, as in the next case, the foreign
         // table itself is the reason.
         rawSql(f.dir / "save.db", "CREATE TABLE prefs(name TEXT, data BLOB); PRAGMA user_version = 1;");
     },
     "no such column: key"},
    {"tables from something else, never stamped",
     [](SaveFolder& f) { rawSql(f.dir / "save.db", "CREATE TABLE scores(name TEXT, points INTEGER);"); },
     "it holds tables that Apex did not make"},
    {"the wallet table missing",
     [](SaveFolder& f) {
         makeSaveWithProgress(f);
         rawSql(f.dir / "save.db", "DROP TABLE wallet;");
     },
     "no such table: wallet"},
};

// Opens a damaged save: it must be kept aside byte for byte, and the new save must work.
fs::path expectKeptAsideAndReplaced(SaveFolder& folder, const std::string& what, const std::string& reason) {
    const fs::path file = folder.dir / "save.db";
    const std::string bytes = readBytes(file);
    // 77 differs from the 10 coins of makeSaveWithProgress, so the balance checked below can come
    // only from the new save.
    OpenResult opened = SaveStore::open(folder.dir, {.startingCoins = 77});
    EXPECT_NE(opened.store, nullptr) << what << ": " << opened.error;
    if (!opened.store) return {};

    std::smatch match;
    // The three groups are the save's path, the reason and the kept path. match points into
    // opened.notice, so that string must stay unchanged until the last group is read.
    const std::regex notice("Save data at (.+) is unreadable \\((.+)\\); it was kept as (.+) and a new save was started\\.");
    EXPECT_TRUE(std::regex_match(opened.notice, match, notice)) << what << ": " << opened.notice;
    if (match.empty()) return {};
    EXPECT_EQ(match[1].str(), file.string());
    if (!reason.empty()) {
        EXPECT_EQ(match[2].str(), reason) << what;
    }
    const fs::path kept = match[3].str();
    EXPECT_EQ(kept.parent_path(), folder.dir);
    EXPECT_TRUE(kept.filename().string().starts_with("save.db.broken-" + today())) << kept;
    EXPECT_TRUE(readBytes(kept) == bytes) << what << ": the kept save differs from the broken one";
    EXPECT_TRUE(Log::contains(opened.notice));

    SaveStore::setCurrent(opened.store.get());
    EXPECT_EQ(Wallet::balance(), 77) << what;
    EXPECT_EQ(Prefs::getString("info1"), "") << what;
    EXPECT_TRUE(Prefs::setInt("Policy", 2));
    // Closes the store first, because a folder that is still open would be refused to openSave.
    // openSave also expects an empty notice, which shows that the new save is not taken for a
    // broken one.
    opened.store.reset();
    const auto reopened = folder.openSave();
    EXPECT_EQ(Prefs::getInt("Policy"), 2) << what;
    return kept;
}

}  // namespace

TEST_F(BrokenSave, IsKeptAsideUnderADatedNameAndANewSaveStarts) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.what);
        // Without this the kept file of the previous case would push the next one to a -2 name,
        // and the exact name below would not match.
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove(entry.path());
        damage.make(*this);
        const fs::path kept = expectKeptAsideAndReplaced(*this, damage.what, damage.reason);
        EXPECT_EQ(kept.filename(), "save.db.broken-" + today());
    }
}

TEST_F(BrokenSave, ASecondBrokenSaveOnTheSameDayGetsTheNextNumberAndTheFirstStaysIntact) {
    const std::string first = garbage(5000);
    writeBytes(dir / "save.db", first);
    const fs::path keptFirst = expectKeptAsideAndReplaced(*this, "first", "file is not a database");
    writeBytes(dir / "save.db", garbage(7000));
    const fs::path keptSecond = expectKeptAsideAndReplaced(*this, "second", "file is not a database");
    writeBytes(dir / "save.db", garbage(9000));
    const fs::path keptThird = expectKeptAsideAndReplaced(*this, "third", "file is not a database");
    EXPECT_EQ(keptSecond.string(), keptFirst.string() + "-2");
    EXPECT_EQ(keptThird.string(), keptFirst.string() + "-3");
    EXPECT_TRUE(readBytes(keptFirst) == first) << "the first kept save changed";
}

// The write-ahead log of a killed game holds its newest progress: it goes with the save, untouched.
TEST_F(BrokenSave, TakesItsWriteAheadLogAlong) {
    makeSaveWithProgress(*this);
    std::string log;
    {
        const auto save = openSave();
        for (int i = 0; i < 5; ++i) Prefs::setInt("Pack" + std::to_string(i % 4), i);
        // Copied while the store is open, because SQLite normally folds the log into the database
        // and deletes it when the last connection closes.
        log = readBytes(dir / "save.db-wal");
    }
    ASSERT_FALSE(log.empty());
    std::string bytes = readBytes(dir / "save.db");
    bytes.replace(0, 100, garbage(100));
    writeBytes(dir / "save.db", bytes);
    // Closing took the log away, so the copy goes back to imitate a game that was killed.
    writeBytes(dir / "save.db-wal", log);
    const fs::path kept = expectKeptAsideAndReplaced(*this, "with its log", "file is not a database");
    EXPECT_TRUE(readBytes(kept.string() + "-wal") == log) << "the kept log differs from the one left behind";
}

TEST_F(Refused, ASecondGameOnTheSameFolderIsRefusedWithTheFolderNamed) {
    const std::string expected = "Another Apex is already running with the data folder " + dir.string() +
                                 "; close it or start with --data-dir to use another folder.";
    {
        const auto save = openSave();
        Prefs::setInt("Started", 1);

        OpenResult sameProcess = SaveStore::open(dir);
        EXPECT_EQ(sameProcess.store, nullptr);
        EXPECT_EQ(sameProcess.error, expected);

        // The child spells the folder with an extra dot and a trailing slash, yet must get the
        // message with the plain path.
        EXPECT_EQ(reportFromChild([&] { return SaveStore::open(dir / "." / "").error; }), expected);
        EXPECT_EQ(Prefs::getInt("Started"), 1);
    }
    // Once the first game is gone, the next one starts normally.
    EXPECT_EQ(reportFromChild([&] {
                  OpenResult opened = SaveStore::open(dir);
                  SaveStore::setCurrent(opened.store.get());
                  return opened.error + std::to_string(Prefs::getInt("Started"));
              }),
              "1");
}

TEST_F(Refused, AFolderThatCannotBeWrittenIsRefusedWithTheFolderNamed) {
    // mkdtemp lets only the owner in, so without this a child that gave up root would already fail
    // at the parent folder.
    fs::permissions(dir, fs::perms::all);
    struct Case {
        const char* what;
        fs::path folder;
        std::string expectedStart;
    };
    writeBytes(dir / "file", "not a folder");
    fs::create_directory(dir / "locked");
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                        fs::perms::others_exec);
    fs::create_directory(dir / "readonly-save");
    {
        const auto save = SaveStore::open(dir / "readonly-save").store;
    }
    fs::permissions(dir / "readonly-save", fs::perms::all);
    fs::permissions(dir / "readonly-save" / "save.db", fs::perms::owner_read | fs::perms::others_read);

    const Case cases[] = {
        {"a file in the way", dir / "file" / "apex", "Cannot create the data folder " + (dir / "file" / "apex").string() + " ("},
        {"a folder without write permission", dir / "locked",
         "The data folder " + (dir / "locked").string() + " cannot be written (Permission denied)"},
        {"a save without write permission", dir / "readonly-save",
         "Save data at " + (dir / "readonly-save" / "save.db").string() + " cannot be written"},
    };
    for (const Case& c : cases) {
        const std::string error = reportFromChild([&] {
            // Runs in the child because the rights cannot be regained; a failure returns a text
            // that matches none of the expected starts.
            if (!dropToUnprivilegedUser()) return std::string("could not drop rights");
            const OpenResult opened = SaveStore::open(c.folder);
            return opened.store ? std::string("opened") : opened.error;
        });
        EXPECT_TRUE(error.starts_with(c.expectedStart)) << c.what << ": " << error;
        EXPECT_NE(error.find("--data-dir"), std::string::npos) << c.what << ": " << error;
    }
}

// Whatever a player deletes or renames in the folder while the game runs, the folder stays taken.
TEST_F(Refused, ASecondGameIsRefusedEvenWhenTheFolderWasEmptiedAroundTheFirst) {
    const auto save = openSave();
    Prefs::setInt("Started", 1);
    // Keeps just the save.db files and removes whatever else is there, so the refusal below cannot
    // depend on those other files remaining.
    for (const auto& entry : fs::directory_iterator(dir))
        if (!entry.path().filename().string().starts_with("save.db")) fs::remove_all(entry.path());
    fs::create_symlink(dir, dir.string() + "-link");

    for (const fs::path& way : {dir, fs::path(dir.string() + "-link")}) {
        const std::string error = reportFromChild([&] {
            const OpenResult opened = SaveStore::open(way);
            return opened.store ? std::string("opened") : opened.error;
        });
        EXPECT_TRUE(error.starts_with("Another Apex is already running with the data folder")) << way << ": " << error;
    }
    // The link lies beside the folder, not in it, so TearDown would leave it behind.
    fs::remove(dir.string() + "-link");
}
