// A full disk is the machine's trouble, not the save's: a good save is never moved aside for it,
// and a change the disk refuses during play waits, is owned up to, and lands once there is room.

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "SaveFolder.h"

using namespace apex;
using namespace apex::test;

namespace {

// A data folder on a disk of 512 KiB of its own, which a filler file can fill to the last byte.
struct FullDisk : SaveFolder {
    fs::path disk;
    bool mounted = false;

    void SetUp() override {
        SaveFolder::SetUp();
        disk = dir / "disk";
        fs::create_directory(disk);
        if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=512k") != 0)
            GTEST_SKIP() << "cannot mount a small disk here (" << std::strerror(errno)
                         << "); these tests need to run as root where mounting is allowed";
        mounted = true;
        dir = disk / "apex";
    }
    void TearDown() override {
        SaveStore::setCurrent(nullptr);
        if (mounted) ::umount2(disk.c_str(), MNT_DETACH);
        dir = disk.parent_path();
        SaveFolder::TearDown();
    }

    // Writes until the disk says no.
    void fill() {
        std::FILE* f = std::fopen((disk / "filler").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::setvbuf(f, nullptr, _IONBF, 0);
        const std::string block(512, 'x');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
        }
        for (char c = 'x'; std::fwrite(&c, 1, 1, f) == 1;) {
        }
        std::fclose(f);
    }
    void makeRoom() { fs::remove(disk / "filler"); }

    std::vector<std::string> folderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

}  // namespace

TEST_F(FullDisk, AtLaunchTheGameRefusesToStartAndLeavesTheSaveAsItIs) {
    {
        const auto save = openSave({.startingCoins = 40});
        ASSERT_TRUE(Prefs::setInt("CurrentQuest", 7));
        ASSERT_TRUE(Prefs::setString("PlayerName", "Rex"));
        ASSERT_TRUE(Wallet::add("coins", 1500, "quest reward"));
    }
    // The shared-memory file is made anew by a launch that finds none (after the phone restarted,
    // or a cleaner tidied the folder), and making it is the first thing a full disk refuses.
    fs::remove(dir / "save.db-shm");
    const std::string bytes = readBytes(dir / "save.db");
    const auto namesBefore = folderNames();
    fill();

    const OpenResult opened = SaveStore::open(dir);
    EXPECT_EQ(opened.store, nullptr);
    EXPECT_TRUE(opened.error.starts_with("Save data at " + (dir / "save.db").string() + " cannot be used (")) << opened.error;
    EXPECT_NE(opened.error.find("free space"), std::string::npos) << opened.error;
    EXPECT_NE(opened.error.find("--data-dir"), std::string::npos) << opened.error;
    EXPECT_EQ(opened.notice, "");
    EXPECT_TRUE(readBytes(dir / "save.db") == bytes) << "the save changed";
    const auto namesAfter = folderNames();
    EXPECT_TRUE(std::includes(namesAfter.begin(), namesAfter.end(), namesBefore.begin(), namesBefore.end()))
        << "the save and its log stay where they are";
    EXPECT_TRUE(std::none_of(namesAfter.begin(), namesAfter.end(),
                             [](const std::string& n) { return n.find("broken") != std::string::npos; }))
        << "nothing is moved aside";

    // The next launch, with room on the disk, finds everything.
    makeRoom();
    const auto save = openSave();
    EXPECT_EQ(Prefs::getInt("CurrentQuest"), 7);
    EXPECT_EQ(Prefs::getString("PlayerName"), "Rex");
    EXPECT_EQ(Wallet::balance(), 1540);
}

TEST_F(FullDisk, ARefusedWriteWaitsIsOwnedUpToAndLandsOnceThereIsRoom) {
    {
        const auto save = openSave({.startingCoins = 1000});
        fill();
        EXPECT_FALSE(Wallet::add("coins", 500, "quest reward"));
        EXPECT_FALSE(Prefs::setInt("CurrentQuest", 3));
        EXPECT_FALSE(Wallet::addWithKeys("coins", -300, {{"HatCap", 1}}, "bought hat HatCap"));

        // The run goes on with what the player earned, and says the save does not hold it.
        EXPECT_EQ(Wallet::balance(), 1200);
        EXPECT_EQ(Prefs::getInt("CurrentQuest"), 3);
        EXPECT_EQ(save->unsavedChanges(), 3u);
        EXPECT_EQ(save->savedBalance("coins"), 1000);
        const std::string warning = save->warning();
        EXPECT_TRUE(warning.starts_with("Progress is not being saved (")) << warning;
        EXPECT_NE(warning.find("the save holds 1000 coins, not 1200"), std::string::npos) << warning;
        EXPECT_TRUE(Log::contains("Could not save to " + (dir / "save.db").string())) << "the failure is logged";

        // Still full: trying again changes nothing.
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        EXPECT_FALSE(save->keepTrying());
        EXPECT_EQ(save->unsavedChanges(), 3u);

        makeRoom();
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        EXPECT_TRUE(save->keepTrying()) << save->warning();
        EXPECT_EQ(save->unsavedChanges(), 0u);
        EXPECT_EQ(save->warning(), "");
        EXPECT_EQ(save->savedBalance("coins"), 1200);
    }
    const auto save = openSave();
    EXPECT_EQ(Wallet::balance(), 1200);
    EXPECT_EQ(Prefs::getInt("CurrentQuest"), 3);
    EXPECT_EQ(Prefs::getInt("HatCap"), 1);
    const auto ledger = Wallet::ledger();
    ASSERT_EQ(ledger.size(), 3u);
    EXPECT_EQ(ledger[1].reason, "quest reward");
    EXPECT_EQ(ledger[1].balanceAfter, 1500);
    EXPECT_EQ(ledger[2].reason, "bought hat HatCap");
    EXPECT_EQ(ledger[2].balanceAfter, 1200);
}

// What waits is lost if the game closes before the disk has room: the next launch has the
// last save, whole, and never half a purchase.
TEST_F(FullDisk, WhatWaitedWhenTheGameClosedIsGoneButTheSaveIsWhole) {
    {
        const auto save = openSave({.startingCoins = 1000});
        fill();
        EXPECT_FALSE(Wallet::addWithKeys("coins", -300, {{"HatCap", 1}, {"setHat", 3}}, "bought hat HatCap"));
    }
    makeRoom();
    const auto save = openSave();
    EXPECT_EQ(Wallet::balance(), 1000);
    EXPECT_EQ(Prefs::getInt("HatCap"), 0);
    EXPECT_EQ(Prefs::getInt("setHat"), 0);
    EXPECT_EQ(Wallet::ledger().size(), 1u);
}
