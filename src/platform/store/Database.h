#pragma once
// One owned SQLite connection. The save store reaches its file only through this and SqlStatement.

#include <filesystem>
#include <string>

struct sqlite3;

namespace apex {

class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens or creates the file; an empty path gives a database that lives only in memory.
    bool open(const std::filesystem::path& file);
    void close();
    // Closes without folding the write-ahead log back into the file, so a broken save
    // is kept exactly as it was found.
    void closeUntouched();
    bool isOpen() const;
    bool isReadOnly() const;
    // Runs statements that return no rows.
    bool exec(const char* sql);
    // Undoes an open transaction, keeping the failure that made it necessary.
    void rollback();
    // Keeps the reason of a failed call, in SQLite's words ("file is not a database").
    bool noteFailure(int code);
    int errorCode() const;
    const std::string& errorText() const;
    sqlite3* handle() const;

private:
    sqlite3* db_ = nullptr;
    int errorCode_ = 0;
    std::string errorText_;
};

}  // namespace apex
