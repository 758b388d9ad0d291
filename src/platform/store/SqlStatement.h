#pragma once
// One compiled SQL statement, reused for every write of its kind so a write costs one step.

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace apex {

class Database;

class SqlStatement {
public:
    SqlStatement() = default;
    ~SqlStatement();
    SqlStatement(SqlStatement&& other) noexcept;
    SqlStatement& operator=(SqlStatement&& other) noexcept;
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    // False when the text does not fit the file's tables; the reason is kept in the database.
    bool prepare(Database& db, std::string_view sql);
    void bindInt(int index, std::int64_t value);
    void bindDouble(int index, double value);
    void bindText(int index, std::string_view value);
    // True while rows come; false at the end or on a failure (see failed()).
    bool nextRow();
    // Runs a statement that returns no rows, then readies it for the next use.
    bool run();
    bool failed() const;
    bool prepared() const;
    int columnType(int column) const;
    std::int64_t columnInt(int column) const;
    double columnDouble(int column) const;
    std::string columnText(int column) const;
    // Readies the statement for the next use, dropping its bindings.
    void reset();
    void finalize();

private:
    sqlite3_stmt* stmt_ = nullptr;
    Database* db_ = nullptr;
    bool failed_ = false;
};

}  // namespace apex
