// Scripts that read and set described fields, spawn prefabs, force rolls and send messages.

#include <gtest/gtest.h>

#include "Run.h"

using namespace apex::e2e;

namespace {

// The script goes into the test's own folder and runs in the Sandbox scene. Writing it returns its
// path, so one call both creates the file and fills the --script argument; the tree dump lands
// beside it for the caller to read.
RunResult play(const Workspace& w, const std::string& script) {
    return runGame({"--headless", "--data-dir", w.path("data"), "--scene", "Sandbox", "--script",
                    w.write("script.txt", script), "--dump-tree", w.path("tree.txt")});
}

// The order of the script matters. The status text is set while the counter still refers to it;
// then the reference is cleared, so the press counts (presses becomes 1) but leaves the text
// alone. The walker's speed is set to 0 early and checked last, after 32 more frames, to show that
// the value holds.
TEST(FieldScripts, ReadAndSetFieldsSpawnPrefabsAndSendMessages) {
    Workspace w;
    const auto r = play(w,
                        "expect field Walker CharacterController.radius 0.5\n"
                        "expect field Gate BoxCollider.size 3,2.5,1\n"
                        "expect field Canvas/Panel/Dial Image.fillMethod Radial360\n"
                        "expect field Canvas SandboxCounter.status Canvas/Panel/Status\n"
                        "expect field Terrain TerrainRecipe.hills[0].amplitude 0.8\n"
                        "set Canvas/Panel/Status Text.text \"Set by a script\"\n"
                        "expect text Canvas/Panel/Status \"Set by a script\"\n"
                        "set Walker SandboxWalker.speed 0\n"
                        "set Canvas SandboxCounter.status none\n"
                        "send Canvas press\n"
                        "expect field Canvas SandboxCounter.presses 1\n"
                        "expect text Canvas/Panel/Status \"Set by a script\"\n"
                        "spawn Wolf 3 0 3\n"
                        "frames 2\n"
                        "expect active Wolf/Body\n"
                        "roll 4 2.5\n"
                        "frames 30\n"
                        "expect field Walker SandboxWalker.speed 0\n");
    ASSERT_EQ(r.status, 0) << r.output;
    // The closing bracket pins the full component list: a component added to the spawned wolf, or
    // listed in another order, fails here.
    EXPECT_NE(w.read("tree.txt").find("Wolf  active  [AnimalBody CharacterController StandOnGround]"), std::string::npos);
}

// A script stops at its first failing line, so each mistake gets a run of its own, and the message
// must name the part that was wrong. An unknown component type is told apart from a known one the
// object lacks, and index 3 is refused because hills has one entry.
TEST(FieldScripts, AWrongValueOrANameThatLeadsNowhereStopsTheRunNamingIt) {
    struct Case {
        const char* line;
        const char* says;
    };
    const Case cases[] = {
        {"expect field Walker CharacterController.radius 0.7", "radius is 0.5"},
        {"expect field Walker Sprite.radius 1", "there is no component type Sprite"},
        {"expect field Walker Rigidbody.mass 1", "Walker has no Rigidbody"},
        {"expect field Walker CharacterController.radios 1", "has no field radios"},
        {"expect field Nowhere CharacterController.radius 1", "there is no object Nowhere"},
        {"set Walker CharacterController.radius wide", "radius wants a number"},
        {"set Canvas SandboxCounter.status Sun", "Sun has no component of the kind status wants"},
        {"expect field Terrain TerrainRecipe.hills[3].amplitude 1", "hills has 1 entries"},
        {"spawn Dragon 0 0 0", "there is no prefab Dragon"},
        {"spawn Wolf here 0 0", "spawn takes a number from -1e+07 to 1e+07, not 'here'"},
        {"roll high", "roll takes a number from -1e+09 to 1e+09, not 'high'"},
        {"send Canvas press 3", "the message press carries no argument"},
    };
    for (const Case& c : cases) {
        Workspace w;
        const auto r = play(w, std::string(c.line) + "\n");
        EXPECT_EQ(r.status, 1) << c.line;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.line << "\n" << r.output;
    }
}

}  // namespace
