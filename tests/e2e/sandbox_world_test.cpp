/*
 * Checks how the Sandbox moves and hurts its animals over time. The hare's walk is measured from
 * outside, by running the game twice with the same seed for different lengths and comparing the
 * places written in the two tree dumps. The thorns are tested within one run, by a script that
 * teleports the player in and out, and then by counting the hurt lines in the report.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "Run.h"

using namespace apex::e2e;

namespace {

struct Placed {
    double x = 0, y = 0, z = 0, yaw = 0;
};

// Where the tree dump of a headless Sandbox run of `seconds` leaves an object.
Placed placedAfter(Workspace& w, const std::string& name, const std::string& seconds) {
    // The seconds are part of the dump's name and of the data folder's, so two runs in one
    // workspace share neither file nor save.
    const std::string tree = "tree" + seconds + ".txt";
    const auto r = runGame({"--headless", "--data-dir", w.path("data" + seconds), "--scene", "Sandbox", "--seed", "3",
                            "--seconds", seconds, "--dump-tree", w.path(tree)});
    EXPECT_EQ(r.status, 0) << r.output;
    // The first group is only the line start, so the position and yaw are groups 2 to 5. The name
    // goes into the pattern unescaped and must hold no regex signs.
    const std::regex line("(^|\\n)" + name +
                          "  active  [^\\n]*position=\\(([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\\)  yaw=([-0-9.]+)");
    std::smatch m;
    const std::string text = w.read(tree);
    if (!std::regex_search(text, m, line)) {
        // Marks the test failed without stopping it, so the caller goes on with a Placed of zeros.
        ADD_FAILURE() << name << " is not in the tree:\n" << text;
        return {};
    }
    return {std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), std::stod(m[5])};
}

}  // namespace

TEST(SandboxWorld, TheWanderingHareStandsTwoSecondsThenWalksItsThreeAlongAWholeHeading) {
    Workspace w;
    // The walk lasts from 2 s to 5 s, so 1.9 and 5.1 fall just outside it and the difference holds
    // all of it: 3 * 2.5 = 7.5.
    const Placed standing = placedAfter(w, "WanderingHare", "1.9");
    const Placed walked = placedAfter(w, "WanderingHare", "5.1");
    // 3 s at 2.5 units a second, over gentle hills.
    EXPECT_NEAR(std::hypot(walked.x - standing.x, walked.z - standing.z), 7.5, 0.25);
    EXPECT_GE(walked.yaw, 45.0);
    EXPECT_LE(walked.yaw, 134.0);
    // A yaw of 90.01 still passes as whole, 90.5 does not.
    EXPECT_NEAR(walked.yaw, std::round(walked.yaw), 0.011);
    // Yaw 0 looks along -z and 90 along -x, hence the minus signs: a walk of -7.5 in x and 0 in z
    // gives atan2(7.5, 0), which is 90 degrees.
    const double heading = std::atan2(-(walked.x - standing.x), -(walked.z - standing.z)) * 180.0 / M_PI;
    EXPECT_NEAR(heading, walked.yaw, 2.0) << "it walks straight along its heading";
}

TEST(SandboxWorld, ThornsHurtThePlayerOnceEachTimeItStepsIn) {
    Workspace w;
    const std::string script = w.write("thorns.txt",
                                       "wait 0.2\n"
                                       "teleport Player -5 0.3 13\n"
                                       "wait 1.5\n"
                                       "expect log \"Player is hurt for 15, health 85\"\n"
                                       "teleport Player 3 0.3 12\n"
                                       "wait 0.5\n"
                                       "teleport Player -5.5 0.3 13.5\n"
                                       "wait 0.5\n"
                                       "expect log \"Player is hurt for 15, health 70\"\n");
    const auto r = runGame({"--headless", "--data-dir", w.path("data"), "--scene", "Sandbox", "--script", script,
                            "--report", w.path("report.json")});
    ASSERT_EQ(r.status, 0) << r.output;
    // The script proves each step in hurts; the total of two proves that the 1.5 s spent standing
    // in the thorns added no third.
    EXPECT_EQ(logLines(w.report(), "Player is hurt").size(), 2u) << w.report()["log"].dump(1);
}
