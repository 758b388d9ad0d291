// settings.toml and --set: what is reported, what is kept.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../app/SettingsFile.h"
#include "platform/core/Settings.h"

using namespace apex;
using namespace apex::app;

namespace {

// Looks for the text inside any of the messages, so the tests depend neither on their order nor on
// their full wording.
bool mentions(const std::vector<std::string>& messages, const std::string& text) {
    for (const auto& m : messages)
        if (m.find(text) != std::string::npos) return true;
    return false;
}

// Settings is one store for the whole process. Clearing it first keeps values set by an earlier
// test or table row from passing as defaults.
void freshDefaults() {
    Settings::clear();
    applyDefaultSettings("/content");
}

}  // namespace

TEST(SettingsFile, ValuesOutOfRangeAndUnknownNamesAreNamedAndTheDefaultsKept) {
    freshDefaults();
    const auto messages = readSettingsText(R"([store]
starting_coins = 3000000000
[window]
width = -5
height = inf
frame_cap = nan
depth = 3
[audio]
volume = 7
[colour]
sky = "blue"
sea = "green"
[net]
reachability = "sometimes"
max_redirects = 2.0
)",
                                           "settings.toml");
    // 3000000000 is a well-formed number but above 2147483647, so it is refused for its range and
    // not cut down to fit.
    const char* expected[] = {
        "line 2: 'store.starting_coins' has a value it cannot take (it takes a whole number from 0 to 2147483647)",
        "line 4: 'window.width'",
        "line 5: 'window.height'",
        "line 6: 'window.frame_cap'",
        "line 7: there is no setting 'window.depth'",
        "line 9: 'audio.volume'",
        "line 11: there is no section [colour]",
        "line 14: 'net.reachability' has a value it cannot take (it takes one of auto, on, off)",
    };
    // The count matters as much as the texts: `sky` and `sea` must not add messages of their own,
    // and `max_redirects = 2.0` must add none.
    EXPECT_EQ(messages.size(), std::size(expected)) << "one line each, and one for the whole unknown section";
    for (const char* e : expected) EXPECT_TRUE(mentions(messages, e)) << e;
    EXPECT_EQ(Settings::getInt("store.starting_coins"), 0);
    EXPECT_EQ(Settings::getInt("window.width"), 1280);
    EXPECT_EQ(Settings::getInt("window.height"), 720);
    EXPECT_DOUBLE_EQ(Settings::getFloat("audio.volume"), 1.0);
    EXPECT_EQ(Settings::getString("net.reachability"), "auto");
    EXPECT_EQ(Settings::getInt("net.max_redirects"), 2) << "a whole 2.0 is 2";
    // A name that is not known is reported and not stored either.
    EXPECT_FALSE(Settings::has("colour.sky"));
}

TEST(SettingsFile, AnUnclosedValueLosesOnlyItsOwnLine) {
    // Each text leaves something open that could swallow the lines after it, and `width = 1600` at
    // the end shows that reading resumed. In the case of the broken header, `height = 9` stands
    // under a section that was never opened, so it is neither applied nor reported.
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"[links]\nstore_page = \"\"\"https://a\n[window]\nwidth = 1600\n", "line 2 is malformed: the multi-line string"},
        {"[links]\nstore_page = '''https://a\n[window]\nwidth = 1600\n", "line 2 is malformed: the multi-line string"},
        {"[window]\nheight = [1,\nwidth = 1600\n", "line 2 is malformed: the array opened on this line"},
        {"[window]\nheight = { a = 1\nwidth = 1600\n", "line 2 is malformed: the inline table"},
        {"[window\nheight = 9\n[window]\nwidth = 1600\n", "line 1 is malformed: the section header '[window'"},
        {"[window]\nheight = \"720\nwidth = 1600\n", "line 2 is malformed"},
    };
    for (const auto& c : cases) {
        freshDefaults();
        const auto messages = readSettingsText(c.text, "settings.toml");
        // Exactly one message: the lines after the broken one must not be blamed for it.
        EXPECT_EQ(messages.size(), 1u) << c.text;
        EXPECT_TRUE(mentions(messages, c.says)) << (messages.empty() ? "" : messages[0]);
        EXPECT_EQ(Settings::getInt("window.width"), 1600) << c.text;
        EXPECT_EQ(Settings::getInt("window.height"), 720) << c.text;
    }

    // A closed multi-line string is one value, whatever its lines look like.
    freshDefaults();
    const auto fine = readSettingsText("[links]\nstore_page = \"\"\"\nwidth = 3\n[window]\"\"\"\n[window]\nwidth = 1600\n",
                                       "settings.toml");
    EXPECT_TRUE(fine.empty()) << fine[0];
    // TOML drops a newline directly after the opening quotes, so the value starts at `width`. The
    // `[window]` inside it is text and opens no section.
    EXPECT_EQ(Settings::getString("links.store_page"), "width = 3\n[window]");
    EXPECT_EQ(Settings::getInt("window.width"), 1600);

    // Thousands of broken lines: each reported once, the good line at the end still read.
    std::string many = "[window]\n";
    // 4000 arrays that never close, then one string that never closes: 4001 messages. The width
    // after them is the only value that can be read.
    for (int i = 0; i < 4000; ++i) many += "height = [\n";
    many += "vsync = \"\"\"\nwidth = 1600\n";
    freshDefaults();
    EXPECT_EQ(readSettingsText(many, "settings.toml").size(), 4001u);
    EXPECT_EQ(Settings::getInt("window.width"), 1600);
}

TEST(SettingsFile, OverridesMustNameASettingAndSuitIt) {
    freshDefaults();
    // The last two rows differ in kind: `ads.admob.fill_rate` is a known name with a value out of
    // range, while one more part in the middle makes the name itself unknown.
    const struct {
        const char* key;
        const char* value;
        const char* says;
    } bad[] = {
        {"window.widht", "800", "there is no setting 'window.widht'"},
        {"window.width", "-5", "from 16 to 16384"},
        {"audio.volume", "7", "from 0 to 1"},
        {"audio.volume", "nan", "takes a number"},
        {"window.fullscreen", "maybe", "true or false"},
        {"scene.shadows", "2", "from 0 to 1"},
        {"ads.admob.fill_rate", "1.5", "from 0 to 1"},
        {"ads.admob.extra.fill_rate", "1", "there is no setting"},
    };
    for (const auto& b : bad) {
        // Applied one at a time, so that each error belongs to its own row.
        const auto errors = applyOverrides({{b.key, b.value}});
        ASSERT_EQ(errors.size(), 1u) << b.key;
        EXPECT_NE(errors[0].find(b.says), std::string::npos) << errors[0];
    }
    EXPECT_EQ(Settings::getInt("window.width"), 1280);
    EXPECT_DOUBLE_EQ(Settings::getFloat("audio.volume"), 1.0);
    // Values arrive as text and are turned into the kind of the setting: "on" becomes true and "2"
    // is read as 2.0. The key list stays a single string, comma included.
    EXPECT_TRUE(applyOverrides({{"window.width", "800"}, {"audio.volume", "0.5"}, {"window.fullscreen", "on"},
                                {"input.key.A", "K,Mouse0"}, {"ads.startapp.latency", "2"}})
                    .empty());
    EXPECT_EQ(Settings::getInt("window.width"), 800);
    EXPECT_DOUBLE_EQ(Settings::getFloat("audio.volume"), 0.5);
    EXPECT_TRUE(Settings::getBool("window.fullscreen"));
    EXPECT_EQ(Settings::getString("input.key.A"), "K,Mouse0");
    EXPECT_DOUBLE_EQ(Settings::getFloat("ads.startapp.latency"), 2.0);
}
