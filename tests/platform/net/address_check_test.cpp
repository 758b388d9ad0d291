/*
 * Tests which addresses may be requested at all. Web addresses are checked from a table: https to
 * other hosts, plain http only to this machine. File addresses are checked against a real folder
 * tree in the temporary directory, with a setting naming the one folder that may be read. A
 * refusal must come with a reason in its error text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Settings.h"
#include "platform/net/AddressCheck.h"

using namespace apex;
using namespace apex::net;
namespace fs = std::filesystem;

namespace {

// The scheme is compared only for accepted addresses, so refused rows leave it at {}.
struct Case {
    std::string url;
    bool ok;
    Scheme scheme;
};

TEST(AddressCheck, OnlyHttpsLeavesThisMachine) {
    const Case cases[] = {
        {"https://ads.apex-game.example/AdsXML/com.apexgame.wild.xml", true, Scheme::Https},
        {"HTTPS://ads.apex-game.example/a.xml", true, Scheme::Https},
        {"http://127.0.0.1:8080/AdsXML/a.xml", true, Scheme::LoopbackHttp},
        {"http://127.4.5.6/a.xml", true, Scheme::LoopbackHttp},
        {"http://localhost:9/a.xml", true, Scheme::LoopbackHttp},
        {"http://[::1]:9/a.xml", true, Scheme::LoopbackHttp},
        {"http://ads.apex-game.example/a.xml", false, {}},
        {"http://127.0.0.1@ads.apex-game.example/a.xml", false, {}},  // the host is the part after '@'
        {"http://127.0.0.1.ads.apex-game.example/a.xml", false, {}},
        {"http://10.0.0.7/a.xml", false, {}},
        {"http://192.168.1.2/a.xml", false, {}},
        {"ftp://ads.apex-game.example/a.xml", false, {}},
        {"gopher://127.0.0.1/a", false, {}},
        {"ads.apex-game.example/a.xml", false, {}},
        {"", false, {}},
        {"https://ads apex/a.xml", false, {}},
        {"https://ads.apex-game.example/a\r\nHost: x", false, {}},
    };
    for (const Case& c : cases) {
        const CheckedAddress a = AddressCheck::check(c.url);
        EXPECT_EQ(a.ok, c.ok) << c.url << ": " << a.error;
        if (c.ok) {
            EXPECT_EQ(a.scheme, c.scheme) << c.url;
        } else {
            EXPECT_FALSE(a.error.empty()) << c.url;
        }
    }
}

class FileAddress : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's folders.
        base = fs::temp_directory_path() / ("apex_net_files_" + std::to_string(::getpid()));
        fs::remove_all(base);
        fs::create_directories(base / "content" / "ads");
        std::ofstream(base / "content" / "ads" / "config.xml") << "<r/>";
        std::ofstream(base / "content" / "ads" / "two words.xml") << "<r/>";
        // Lies beside the content folder, so the refusals below concern a file that really exists.
        std::ofstream(base / "secret.txt") << "keys";
        fs::create_symlink(base / "secret.txt", base / "content" / "ads" / "link.xml");
        Settings::set("net.file_root", (base / "content").string());
    }
    void TearDown() override {
        // The setting outlives the test, so it must not go on naming a folder that is about to be
        // deleted.
        Settings::set("net.file_root", std::string());
        fs::remove_all(base);
    }
    // Adds no escaping: a %20 or a blank in the path reaches the check just as the test wrote it.
    std::string url(const fs::path& p) const { return "file://" + p.string(); }
    fs::path base;
};

TEST_F(FileAddress, OnlyDocumentsInsideTheContentFolderAreRead) {
    const fs::path content = base / "content";
    EXPECT_TRUE(AddressCheck::check(url(content / "ads" / "config.xml")).ok);
    EXPECT_TRUE(AddressCheck::check("file://localhost" + (content / "ads" / "config.xml").string()).ok);
    EXPECT_TRUE(AddressCheck::check(url(content / "ads" / "two%20words.xml")).ok);
    EXPECT_TRUE(AddressCheck::check(url(content / "ads" / "two words.xml")).ok);

    // Joining with / does not tidy the paths, so the ".." parts survive into the address. %2e%2e
    // decodes to "..", which makes the third entry climb to the same secret.txt as the second; the
    // climb only shows after decoding.
    const std::string refused[] = {
        url(base / "secret.txt"),
        url(content / "ads" / ".." / ".." / "secret.txt"),
        url(content / "ads" / "%2e%2e" / ".." / "secret.txt"),
        url(content / "ads" / "link.xml"),  // a link that leads out of the folder
        url(content / "ads" / "missing.xml"),
        url(content / "ads"),  // a folder, not a document
        "file://fileserver" + (content / "ads" / "config.xml").string(),
        "file:///etc/passwd",
        url(content / "ads" / "bad%zzescape.xml"),
    };
    for (const std::string& u : refused) {
        const CheckedAddress a = AddressCheck::check(u);
        EXPECT_FALSE(a.ok) << u;
        EXPECT_FALSE(a.error.empty()) << u;
    }
}

}  // namespace
