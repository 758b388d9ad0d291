// The real game on a disk that fills up while it runs: it plays on, prints what the save does
// not hold, and its report says so.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Run.h"

using namespace apex::e2e;

namespace {

// A disk of 512 KiB of its own inside the workspace.
struct SmallDisk {
    std::filesystem::path dir;
    bool mounted = false;
    std::string why;

    explicit SmallDisk(const Workspace& w) : dir(w.dir / "disk") {
        std::filesystem::create_directory(dir);
        mounted = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=512k") == 0;
        if (!mounted) why = std::strerror(errno);
    }
    ~SmallDisk() {
        if (mounted) ::umount2(dir.c_str(), MNT_DETACH);
    }
    // Fills the disk, then gives back `room` bytes.
    void leaveRoom(const off_t room) const {
        const std::filesystem::path filler = dir / "filler";
        std::FILE* f = std::fopen(filler.c_str(), "wb");
        std::setvbuf(f, nullptr, _IONBF, 0);
        const std::string block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
        }
        std::fclose(f);
        const auto size = static_cast<off_t>(std::filesystem::file_size(filler));
        ::truncate(filler.c_str(), size > room ? size - room : 0);
    }
};

}  // namespace

TEST(SaveOnAFullDisk, TheGamePlaysOnAndSaysWhatTheSaveDoesNotHold) {
    const Workspace w;
    const SmallDisk disk(w);
    if (!disk.mounted) GTEST_SKIP() << "cannot mount a small disk here (" << disk.why << "); this test needs root";
    const std::string data = (disk.dir / "data").string();
    ASSERT_EQ(runGame({"--headless", "--data-dir", data, "--frames", "1"}).status, 0);

    // Room for the save's shared-memory file, not for a text of 100 kB in its log.
    disk.leaveRoom(48 * 1024);
    const RunResult r = runGame({"--headless", "--data-dir", data, "--pref-text", "Note=" + std::string(100000, 'n'),
                                 "--coins", "777", "--seconds", "1", "--report", w.path("report.json")});
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json report = w.report();
    EXPECT_EQ(report["coins"], 777) << "the run goes on with the new balance";
    EXPECT_EQ(report["save"]["saved_coins"], 0);
    EXPECT_GE(report["save"]["unsaved_changes"].get<int>(), 2);
    const std::string warning = report["save"]["warning"];
    EXPECT_TRUE(warning.starts_with("Progress is not being saved (")) << warning;
    EXPECT_NE(warning.find("the save holds 0 coins, not 777"), std::string::npos) << warning;
    EXPECT_NE(r.output.find(warning), std::string::npos) << "the run prints it: " << r.output;
}
