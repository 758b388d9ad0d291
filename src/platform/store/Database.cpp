/*
 * Owns a single SQLite connection and the code and text of its last noted failure, so callers test
 * a bool and ask for the reason afterwards. Failures in open and exec go through noteFailure,
 * whose constant false lets them record and return in one expression. Opening first drops the old
 * connection, and a failed open ends closed with its reason still readable.
 */
#include "platform/store/Database.h"

#include <sqlite3.h>

#include <utility>

namespace apex {

Database::~Database() { close(); }

bool Database::open(const std::filesystem::path& file) {
    close();
    const std::string name = file.empty() ? std::string(":memory:") : file.string();
    // NOMUTEX leaves out SQLite's own lock on the connection, so only one thread at a time may use
    // it.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // Noted before close, because the message is read from the handle.
        noteFailure(rc);
        close();
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    return true;
}

void Database::close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Database::closeUntouched() {
    if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    close();
}

bool Database::isOpen() const { return db_ != nullptr; }

bool Database::isReadOnly() const { return db_ && sqlite3_db_readonly(db_, "main") == 1; }

bool Database::exec(const char* sql) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK || noteFailure(rc);
}

void Database::rollback() {
    // Autocommit being on means no transaction is open, and ROLLBACK would fail.
    if (!db_ || sqlite3_get_autocommit(db_)) return;
    const int code = errorCode_;
    std::string text = errorText_;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    errorCode_ = code;
    errorText_ = std::move(text);
}

bool Database::noteFailure(const int code) {
    errorCode_ = code;
    // The connection's message names the detail ("no such column: kind"); without one, the code's text.
    errorText_ = db_ && sqlite3_errcode(db_) != SQLITE_OK ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    return false;
}

int Database::errorCode() const { return errorCode_; }

const std::string& Database::errorText() const { return errorText_; }

sqlite3* Database::handle() const { return db_; }

}  // namespace apex
