/*
 * Checks what happens to text that people write by hand: a settings file and a play script. The
 * settings test writes a real file, loads it over the defaults and then lays overrides on top. All
 * of that goes through the static Settings store, so it has to be cleared and given its defaults
 * first. The script tests only load or split text and run no frame, so each error they expect must
 * be found before a script starts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../app/ScriptRunner.h"
#include "../../app/SettingsFile.h"
#include "platform/core/Settings.h"

using namespace apex;
using namespace apex::app;

namespace {

// The stream is a temporary that closes at the end of its statement, so the text is on disk before
// the path is returned. The folder carries the process id, so parallel runs do not share it.
std::filesystem::path writeTemp(const std::string& name, const std::string& text) {
    const auto dir = std::filesystem::temp_directory_path() / ("apex-app-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / name;
    std::ofstream(file) << text;
    return file;
}

}  // namespace

TEST(SettingsFile, MalformedLineIsReportedWithItsNumberAndTheRestStillApplies) {
    Settings::clear();
    applyDefaultSettings("/content");
    const auto file = writeTemp("settings.toml",
                                "[window]\n"
                                "width = 1600\n"
                                "height = = 9\n"
                                "fullscreen = \"yes\"\n"
                                "[audio]\n"
                                "volume = 1\n");
    const auto messages = loadSettingsFile(file);
    // Two messages of different kinds. `height = = 9` cannot be parsed and is named by its line,
    // while `fullscreen = "yes"` parses but is a string where a bool belongs, and is named by its
    // key. The whole number given for the volume draws no message, although the setting is read as
    // a float.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("line 3"), std::string::npos) << messages[0];
    EXPECT_NE(messages[1].find("window.fullscreen"), std::string::npos) << messages[1];
    EXPECT_EQ(Settings::getInt("window.width"), 1600);
    EXPECT_EQ(Settings::getInt("window.height"), 720);   // default kept
    EXPECT_FALSE(Settings::getBool("window.fullscreen"));  // wrong kind: default kept
    EXPECT_DOUBLE_EQ(Settings::getFloat("audio.volume"), 1.0);
    EXPECT_EQ(Settings::getString("ads.config_url"), "file:///content/ads/config.xml");

    EXPECT_TRUE(applyOverrides({{"window.width", "800"}}).empty());
    EXPECT_EQ(Settings::getInt("window.width"), 800);
    // A refused override leaves the value that was there, here the 800 from the override before it
    // and not the default 1280.
    EXPECT_EQ(applyOverrides({{"window.width", "wide"}}).size(), 1u);
    EXPECT_EQ(Settings::getInt("window.width"), 800);
}

TEST(Script, MalformedLinesAreRefusedNamingTheLine) {
    const struct {
        const char* text;
        const char* mentions;
    } cases[] = {
        {"wait 1\nkey sideways A\n", "line 2"},
        {"frames x\n", "frames takes a whole number"},
        {"expect coins lots\n", "expect coins takes a whole number"},
        {"expect interactable Canvas/Btn maybe\n", "true|false"},
        {"# fine\n\njump\n", "line 3: unknown command 'jump'"},
        {"advert maybe\n", "watch or skip"},
        {"expect text Canvas/Title\n", "'expect text' takes PATH \"TEXT\""},
        {"expect colour Canvas/Title red\n", "unknown check 'expect colour'"},
        {"expect\n", "expect needs what to check"},
        {"wait game\n", "'wait game' takes SECONDS"},
        // Names the input layer does not know, and values it cannot take.
        {"key press Fire3\n", "line 1: there is no key or button 'Fire3'"},
        {"hold Jmup 1\n", "there is no key or button 'Jmup'"},
        {"axis Sideways 1\n", "there is no axis 'Sideways'"},
        {"axis Horizontal 1.5\n", "axis Horizontal takes a number from -1 to 1"},
        {"axis Horizontal nan\n", "axis Horizontal takes a number"},
        {"type \"Rex\n", "a quote is never closed"},
        {"type Caf\xe9\n", "byte 9 is not UTF-8"},
        {"expect text A/B \"Caf\xe9\"\n", "byte 21 is not UTF-8"},
        // Waits that would end at once or never.
        {"wait nan\n", "wait takes a number"},
        {"wait inf\n", "wait takes a number"},
        {"wait 1e300\n", "wait takes a number from 0 to 1e+06"},
        {"hold A nan\n", "hold takes a number"},
        {"wait game -1\n", "wait game takes a number"},
        {"frames 1e3\n", "frames takes a whole number"},
        {"tap 1300 10\n", "tap takes a number from 0 to 1280"},
        {"expect position Player 1 2 nan 0.1\n", "expect position takes a number"},
        {"expect sounds Lion many\n", "expect sounds takes a whole number"},
    };
    // A new runner for each case, so nothing left by one refused script can affect the next.
    for (const auto& c : cases) {
        ScriptRunner runner;
        std::string error;
        EXPECT_FALSE(runner.loadText(c.text, "s.txt", error)) << c.text;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
    // The other side of the table: forms close to the refused ones that must load. `fire2` passes
    // in lower case, "Mouse X" takes -40 although Horizontal stops at 1, and a properly encoded
    // Zoë is accepted.
    ScriptRunner ok;
    std::string error;
    EXPECT_TRUE(ok.loadText("click \"Canvas/Main Menu/Play\"\nexpect text A/B \"Hello, world\"\ntype Rex\n"
                            "key press fire2\nhold Space 0.5\naxis \"Mouse X\" -40\naxis Vertical -1\ntype Zoë\n"
                            "wait game 2\ntap Canvas/Btn\nexpect count \"Wolf*\" 3\nquit\n",
                            "s", error))
        << error;
}

TEST(Script, WordsHonourQuotesAndEscapes) {
    // Quotes join words across spaces and are dropped from the result; a backslash keeps a quote
    // as part of the word.
    EXPECT_EQ(splitWords(R"(expect text "Canvas/Title Bar" "Say \"hi\"")"),
              (std::vector<std::string>{"expect", "text", "Canvas/Title Bar", "Say \"hi\""}));
    // An empty pair of quotes is still a word. Without it the line would have three words, and a
    // check could not ask for an empty value.
    EXPECT_EQ(splitWords("expect pref PlayerName \"\""), (std::vector<std::string>{"expect", "pref", "PlayerName", ""}));
}
