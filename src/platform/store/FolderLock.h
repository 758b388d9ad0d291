#pragma once
// Keeps a second Apex off the same data folder: both would write one save and each would
// overwrite what the other just bought. The lock is held on the folder itself, not on a file
// in it, so nothing a player deletes or renames inside the folder lets a second game in; it
// lives as long as the open save.

#include <filesystem>
#include <string>

namespace apex {

class FolderLock {
public:
    enum class Result { locked, heldElsewhere, failed };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the folder without waiting. On failure, reason holds the system's words
    // ("Permission denied").
    Result acquire(const std::filesystem::path& folder, std::string& reason);
    void release();

private:
    int fd_ = -1;
};

}  // namespace apex
