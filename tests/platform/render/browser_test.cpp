// Opening a page in the device's browser from the window build.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/SystemBrowser.h"

namespace apex {
namespace {

TEST(SystemBrowser, OnlyWebAddressesAreHandedOverAndAMissingOpenerIsAFailure) {
    for (const char* refused : {"", "file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm",
                                "https://apex-game.example/a b", "https://apex-game.example/\n--help"}) {
        SCOPED_TRACE(refused);
        const auto why = openInSystemBrowser(refused);
        ASSERT_TRUE(why.has_value());
        EXPECT_NE(why->find("only http and https"), std::string::npos) << *why;
    }
    // A device with nothing to open pages with: the failure comes back instead of vanishing.
    const char* path = std::getenv("PATH");
    const std::string saved = path ? path : "";
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "apex-no-browser";
    std::filesystem::create_directories(empty);
    setenv("PATH", empty.c_str(), 1);
    const auto why = openInSystemBrowser("https://apex-game.example/store");
    setenv("PATH", saved.c_str(), 1);
    std::filesystem::remove_all(empty);
    ASSERT_TRUE(why.has_value());
    EXPECT_NE(why->find("no browser opened it"), std::string::npos) << *why;
}

}  // namespace
}  // namespace apex
