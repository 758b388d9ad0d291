#pragma once
// Keeps a second Apex off the same data folder: both would write one save and each would
// overwrite what the other just bought. The lock lives as long as the open save.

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

    // Creates the lock file if needed and takes it without waiting. On failure, reason
    // holds the system's words ("Permission denied").
    Result acquire(const std::filesystem::path& lockFile, std::string& reason);
    void release();

private:
    int fd_ = -1;
};

}  // namespace apex
