/*
 * Wraps one compiled SQLite statement through its life: prepare() compiles it, the bind calls fill
 * its parameters, nextRow() or run() steps it, and reset() readies it for another round. A failed
 * step sets failed_ and hands the result code to the Database, which is borrowed by pointer and so
 * must outlive the statement's use.
 */
#include "platform/store/SqlStatement.h"

#include <sqlite3.h>

#include <utility>

#include "platform/store/Database.h"

namespace apex {

SqlStatement::~SqlStatement() { finalize(); }

// Leaves the source with a null statement, so just one of the two destructors finalizes it.
SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)), db_(other.db_), failed_(other.failed_) {}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept {
    if (this != &other) {
        finalize();
        stmt_ = std::exchange(other.stmt_, nullptr);
        db_ = other.db_;
        failed_ = other.failed_;
    }
    return *this;
}

bool SqlStatement::prepare(Database& db, const std::string_view sql) {
    finalize();
    db_ = &db;
    const int rc = sqlite3_prepare_v2(db.handle(), sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc == SQLITE_OK) return true;
    finalize();
    return db.noteFailure(rc);
}

void SqlStatement::bindInt(const int index, const std::int64_t value) { sqlite3_bind_int64(stmt_, index, value); }

// SQLite keeps a NaN as NULL; the reader turns a NULL float back into NaN.
void SqlStatement::bindDouble(const int index, const double value) { sqlite3_bind_double(stmt_, index, value); }

// SQLITE_TRANSIENT makes SQLite copy the bytes now, so the view may end before the statement runs.
void SqlStatement::bindText(const int index, const std::string_view value) {
    sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
}

bool SqlStatement::nextRow() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    failed_ = rc != SQLITE_DONE;
    if (failed_) db_->noteFailure(rc);
    return false;
}

bool SqlStatement::run() {
    while (nextRow()) {
    }
    // Read before reset(), which clears failed_.
    const bool ok = !failed_;
    reset();
    return ok;
}

bool SqlStatement::failed() const { return failed_; }

bool SqlStatement::prepared() const { return stmt_ != nullptr; }

int SqlStatement::columnType(const int column) const { return sqlite3_column_type(stmt_, column); }

std::int64_t SqlStatement::columnInt(const int column) const { return sqlite3_column_int64(stmt_, column); }

double SqlStatement::columnDouble(const int column) const { return sqlite3_column_double(stmt_, column); }

std::string SqlStatement::columnText(const int column) const {
    // The text is fetched before its size because sqlite3_column_bytes then counts the converted
    // UTF-8 bytes; a NULL column gives an empty string.
    const auto* text = sqlite3_column_text(stmt_, column);
    const int size = sqlite3_column_bytes(stmt_, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)) : std::string();
}

void SqlStatement::reset() {
    if (!stmt_) return;
    sqlite3_reset(stmt_);
    // sqlite3_reset keeps the bindings; without this a parameter left unbound next time would
    // reuse its old value rather than be NULL.
    sqlite3_clear_bindings(stmt_);
    failed_ = false;
}

void SqlStatement::finalize() {
    if (stmt_) sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    failed_ = false;
}

}  // namespace apex
