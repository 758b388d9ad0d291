// The command line: numbers a person types, and options that cannot go together.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../app/Options.h"

using namespace apex::app;

namespace {

// The pointers in argv point into the strings of args, which this function owns as its own copy,
// so they hold until it returns. The program name goes in before any pointer is taken, because an
// insert moves the strings.
std::optional<Options> parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "apex");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return parseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

}  // namespace

TEST(Options, BadNumbersAndClashesAreRefusedWithAReason) {
    // Each `says` is only a part of the expected message. Bytes in a bad text are counted from 1
    // within the value: in "Caf\xe9" the lone 0xE9 is byte 4.
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--dt", "nan"}, "--dt takes a finite frame time"},
        {{"--dt", "inf"}, "--dt takes a finite frame time"},
        {{"--dt", "0"}, "--dt"},
        {{"--seconds", "inf"}, "--seconds takes a finite number"},
        {{"--seconds", "nan"}, "--seconds takes a finite number"},
        {{"--seconds", "1e300"}, "more than 100000000 frames"},
        {{"--dt", "1e-300"}, "the default 10 seconds"},
        {{"--seconds", "5", "--dt", "1e-9"}, "more than 100000000 frames"},
        {{"--frames", "5", "--seconds", "2"}, "give one of them"},
        {{"--frames", "1000000000000"}, "more than 100000000 frames"},
        {{"--scene", ""}, "--scene needs the name of a scene"},
        {{"--script", ""}, "--script needs a file or folder name"},
        {{"--data-dir", ""}, "--data-dir needs a file or folder name"},
        {{"--shadows", "2"}, "--shadows takes 0 or 1"},
        {{"--animals", "-1"}, "--animals takes a whole number"},
        {{"--enemies", "50"}, "unknown option '--enemies'"},
        {{"--pref-float", "Speed=nan"}, "needs a number"},
        {{"--pref-int", "Level=99999999999"}, "32-bit"},
        {{"--pref-text", "PlayerName=Caf\xe9"}, "not valid UTF-8 (byte 4)"},
        {{"--seed", "12abc"}, "--seed takes a whole number"},
    };
    // The frame limit also catches numbers that are finite by themselves: 5 seconds at 1e-9 a
    // frame would be 5,000,000,000 frames, over the 100,000,000 allowed.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.args, error)) << c.args[0] << " " << c.args[1];
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(Options, TheRunLastsWhatWasAskedFor) {
    std::string error;
    auto o = parse({"--seconds", "2", "--dt", "0.01"}, error);
    ASSERT_TRUE(o) << error;
    // 2 seconds / 0.01 a frame = 200 frames.
    EXPECT_EQ(frameLimit(*o, false), 200);
    o = parse({"--frames", "7", "--dt", "+0.5"}, error);
    ASSERT_TRUE(o) << error;
    // A frame count given outright holds even when the second argument says something else could
    // end the run.
    EXPECT_EQ(frameLimit(*o, true), 7);
    EXPECT_DOUBLE_EQ(o->dt, 0.5);
    o = parse({}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(frameLimit(*o, false), 600) << "headless with no script: ten seconds";
    EXPECT_EQ(frameLimit(*o, true), -1) << "a script or a window ends the run itself";
    o = parse({"--seconds", "0"}, error);
    ASSERT_TRUE(o) << error;
    // Zero is a real limit, a run of no frames, and must stay distinct from the -1 that means no
    // limit.
    EXPECT_EQ(frameLimit(*o, false), 0);
}
