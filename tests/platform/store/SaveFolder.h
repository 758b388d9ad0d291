#pragma once
// A fresh data folder per test, and a way to run part of a test as another game process
// (a crash, a second launch, a player without rights to the folder).

#include <gtest/gtest.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/store.h"

namespace apex::test {

namespace fs = std::filesystem;

inline std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

inline bool writeAll(const int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Another process of the game. The body talks back through the pipe; the child never returns
// into the test runner.
class ChildProcess {
public:
    explicit ChildProcess(const std::function<void(int reportFd)>& body) {
        int fds[2];
        if (::pipe(fds) != 0) std::abort();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            body(fds[1]);
            ::_exit(0);
        }
        ::close(fds[1]);
        fd_ = fds[0];
    }
    ~ChildProcess() {
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            wait();
        }
        if (fd_ >= 0) ::close(fd_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // False when the child closed the pipe first (it ended).
    bool readExactly(void* data, std::size_t size) {
        char* p = static_cast<char*>(data);
        while (size > 0) {
            const ssize_t n = ::read(fd_, p, size);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            p += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    }
    std::string readAll() {
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) != 0;) {
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return text;
    }
    void killHard() { ::kill(pid_, SIGKILL); }
    int wait() {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        waited_ = true;
        return status;
    }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    bool waited_ = false;
};

// Runs the body in a child and hands back the text it reported.
inline std::string reportFromChild(const std::function<std::string()>& body) {
    ChildProcess child([&](const int fd) {
        const std::string report = body();
        writeAll(fd, report.data(), report.size());
    });
    std::string report = child.readAll();
    const int status = child.wait();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " [child ended badly: status " + std::to_string(status) + "]";
    return report;
}

// A player without administrator rights: root ignores file permissions, so the child gives them up.
inline bool dropToUnprivilegedUser() {
    if (::geteuid() != 0) return true;
    constexpr uid_t kNobody = 65534;
    return ::setgroups(0, nullptr) == 0 && ::setresgid(kNobody, kNobody, kNobody) == 0 &&
           ::setresuid(kNobody, kNobody, kNobody) == 0;
}

struct SaveFolder : ::testing::Test {
    fs::path dir;

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "apex-store-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        SaveStore::setCurrent(nullptr);
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(dir, ec))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }

    // Opens the save and makes it the one Prefs and Wallet use; a notice here is a failure.
    std::unique_ptr<SaveStore> openSave(const StoreOptions& options = {}) {
        OpenResult opened = SaveStore::open(dir, options);
        EXPECT_NE(opened.store, nullptr) << opened.error;
        EXPECT_EQ(opened.notice, "");
        SaveStore::setCurrent(opened.store.get());
        return std::move(opened.store);
    }
};

}  // namespace apex::test
