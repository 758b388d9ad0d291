#include "platform/store/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace apex {

FolderLock::~FolderLock() { release(); }

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FolderLock::Result FolderLock::acquire(const std::filesystem::path& folder, std::string& reason) {
    release();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return Result::failed;
    }
    // Each open of the folder is its own lock holder, so a second store in this very process
    // is refused just like a second game.
    int rc = 0;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int error = errno;
        ::close(fd);
        reason = std::strerror(error);
        return error == EWOULDBLOCK ? Result::heldElsewhere : Result::failed;
    }
    // The lock itself needs no write access, but a game that cannot write its folder is refused
    // here with the folder named, rather than later with the save named.
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) != 0) {
        reason = std::strerror(errno);
        ::close(fd);
        return Result::failed;
    }
    fd_ = fd;
    return Result::locked;
}

void FolderLock::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace apex
