// Scripts played against a small scene in a real engine: the checks and the world commands.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../app/GameHost.h"
#include "../../app/Report.h"
#include "../../app/ScriptRunner.h"
#include "platform/anim/anim.h"
#include "platform/audio/audio.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/render/Camera.h"
#include "platform/store/store.h"
#include "platform/ui/ui.h"

namespace apex::app {
namespace {

// Gives the wolves a sound that a script can set off with `send`, so that `expect sounds` has
// something to count.
class Howl final : public Component {
public:
    void awake() override {
        // The AudioSource is looked up when the message arrives, not in awake, so the order the
        // two components are added in does not matter. The result is used unchecked: an object
        // with a Howl needs an AudioSource too.
        onMessage("Howl", [this] { gameObject().getComponent<AudioSource>()->playOneShot(AudioLibrary::add("howl", 0.5f)); });
    }
};

// Builds a small world with a player, three wolves and a canvas, and plays script text against it.
// The members are declared below the constructor but initialised before its body runs, in the
// order store, engine, host, so the body can use all of them.
class ScriptChecks : public ::testing::Test {
protected:
    ScriptChecks() {
        Screen::setSize(1280, 720);
        SaveStore::setCurrent(store.get());
        // The log is shared by the whole process, so lines left by an earlier test could otherwise
        // satisfy or spoil an `expect log`.
        Log::clear();
        Prefs::setInt("Level", 3);

        GameObject& player = engine.createObject("Player");
        player.setTag("Player");
        player.transform().setPosition({1, 0, 2});
        auto controller = std::make_shared<AnimatorController>();
        controller->addParameter("Speed", AnimatorParameterType::Float);
        controller->addParameter("Running", AnimatorParameterType::Bool);
        controller->addParameter("Combo", AnimatorParameterType::Int);
        controller->addState("Idle", 1.0f);
        controller->addState("Run", 1.0f);
        // Nothing here sets Running, so the player stays in Idle, which the state checks and the
        // tree test count on.
        controller->addTransition("Idle", "Run").when("Running").over(0.0f);
        player.addComponent<Animator>().setController(controller);

        GameObject& pack = engine.createObject("Pack");
        // The wolves stand at x = 10, 11 and 12. The first two share a name, so their paths need
        // an index, Pack/Wolf_Pooled[0] and [1], while the third is plain Pack/Wolf.
        for (int i = 0; i < 3; ++i) {
            GameObject& wolf = engine.createObject(i < 2 ? "Wolf_Pooled" : "Wolf");
            wolf.setParent(&pack);
            wolf.transform().setPosition({10.0f + i, 0, 0});
            // With no sound at start, the counts that `expect sounds` reads come from Howl
            // messages alone; one wolf is expected to have played 0.
            wolf.addComponent<AudioSource>().playOnAwake = false;
            wolf.addComponent<Howl>();
        }

        GameObject& canvas = engine.createObject("Canvas");
        canvas.addComponent<Canvas>();
        canvas.addComponent<RectTransform>();
        GameObject& bar = engine.createObject("HpBar");
        bar.setParent(&canvas, false);
        bar.addComponent<RectTransform>().place({0, 0}, {0, 0}, {200, 20});
        bar.addComponent<Image>().setFillAmount(0.25f);
        GameObject& button = engine.createObject("Eat");
        button.setParent(&canvas, false);
        button.addComponent<RectTransform>().place({0, 0}, {400, 300}, {200, 100});
        button.addComponent<Image>();
        // The listener counts clicks in the fixture, so a test can tell a tap that reached the
        // button from one that was merely accepted.
        button.addComponent<Button>().onClick.addListener([this] { ++eats; });
        // The one step taken before any script. Tests that count frames therefore measure from a
        // saved frameCount, and a line logged straight after setup carries frame 1.
        engine.step(1 / 60.0);
    }
    // This body runs before the members are destroyed, so the current store is unset while the
    // object it points to still exists.
    ~ScriptChecks() override { SaveStore::setCurrent(nullptr); }

    // Plays the script to its end; the failure, or empty when it passed.
    std::string play(const std::string& text, const double dt = 1 / 60.0) {
        // A new runner for each call, while the engine and the scene carry over. A test can play
        // several scripts in turn and see their effects add up.
        ScriptRunner runner;
        std::string error;
        // A script refused at load and one that fails while running both come back as text, so the
        // callers check them the same way.
        if (!runner.loadText(text, "s.txt", error)) return error;
        // The cap turns a script that hangs into a failed test instead of a stuck one.
        for (int frame = 0; frame < 100000; ++frame) {
            // The script acts before the frame it belongs to. When it reports its end here, no
            // further host frame is run, which is why the frame counts in the tests below can be
            // exact.
            const auto status = runner.beforeFrame(host, dt);
            if (status == ScriptRunner::Status::Failed) return runner.failure();
            if (status != ScriptRunner::Status::Running) return "";
            host.frame(dt);
        }
        return "the script never ended";
    }

    std::unique_ptr<SaveStore> store = SaveStore::openInMemory();
    Engine engine;
    GameHost host{engine};
    int eats = 0;
};

TEST_F(ScriptChecks, PassingChecksAndWorldCommands) {
    // The distances follow from the setup. Player (1, 0, 2) to the second pooled wolf (11, 0, 0)
    // is sqrt(100 + 4) = 10.19804. After the teleport to (9, 0, 4), the wolf at (12, 0, 0) is 3
    // across and 4 along, so 5 away. `Wolf*` finds all three wolves, but `W?lf` only the one with
    // a four-letter name.
    const std::string failure = play(R"(expect tag Player Player
expect tag Pack/Wolf Untagged
expect fill Canvas/HpBar 0.25
expect timescale 1
expect position Player 1 0 2 0.001
expect distance Player Pack/Wolf_Pooled[1] 10.19804 0.001
expect count Wolf* 3
expect count Wolf_Pooled 2
expect count W?lf 1
expect state Player Idle
expect param Player Running false
expect param Player Speed 0
expect param Player Combo 0
expect nopref PlayerName
expect pref Level 3
teleport Player 9 0 4
expect distance Player Pack/Wolf 5 0.001
face Player Pack/Wolf
send Pack/Wolf_Pooled[0] Howl
send Pack/Wolf_Pooled[0] Howl
send Pack/Wolf Howl
expect sounds Pack/Wolf_Pooled[0] 2
expect sounds Pack/Wolf_Pooled[0] 2 howl
expect sounds Pack/Wolf_Pooled[1] 0
expect sounds Pack/Wolf 1
tap Canvas/Eat
frames 1
wait game 0.5
)");
    EXPECT_EQ(failure, "");
    EXPECT_EQ(eats, 1) << "the tap reached the button through the UI's hit test";
    // The position given to `teleport` is written out again here, so the two must change together.
    // The direction is (3, 0, -4), and a dot product of 1 between unit vectors means the player
    // faces straight along it.
    const glm::vec3 toWolf = engine.findByPath("Pack/Wolf")->transform().position() - glm::vec3(9, 0, 4);
    EXPECT_NEAR(glm::dot(engine.findByPath("Player")->transform().forward(), glm::normalize(toWolf)), 1.0f, 1e-4f);
}

TEST_F(ScriptChecks, FailingChecksSayWhatTheyFound) {
    // Hiding this wolf serves two cases below: the count of `Wolf*` drops from 3 to 2, and a tap
    // on Pack/Wolf has to say that it is hidden.
    engine.findByPath("Pack/Wolf")->setActive(false);
    logDebug("Lion roared");
    const struct {
        const char* script;
        const char* says;
    } cases[] = {
        {"expect tag Player Enemy", "Player is tagged \"Player\""},
        {"expect fill Canvas/HpBar 0.5", "Canvas/HpBar is filled to 0.25"},
        {"expect fill Player 0.5", "Player has no image"},
        {"expect timescale 0", "the time scale is 1"},
        {"expect position Player 1 0 3 0.5", "Player is at (1, 0, 2), 1 away"},
        {"expect distance Player Pack/Nobody 1 1", "there is no object Pack/Nobody"},
        {"expect count Wolf* 3", "2 active objects are named like \"Wolf*\""},
        {"expect log \"Lion howled\"", "no line of the log holds \"Lion howled\""},
        {"expect log \"Lion roared\"\nexpect state Player Run", "line 2: expect state Player Run: Player is in the state \"Idle\""},
        {"expect param Player Running yes", "Running is a bool; expect true or false"},
        {"expect param Player Jumping true", "Player's animator has no parameter \"Jumping\""},
        {"expect nopref Level", "Level was written: it is 3"},
        {"expect sounds Pack/Wolf_Pooled[0] 1", "Pack/Wolf_Pooled[0] played 0 sounds"},
        {"expect sounds Player 0", "Player has no sound source"},
        {"teleport Nobody 0 0 0", "there is no object Nobody"},
        {"face Player Player", "Player stands on Player"},
        {"tap Pack/Wolf_Pooled[1]", "Pack/Wolf_Pooled[1]"},
        {"tap Pack/Wolf", "Pack/Wolf is hidden"},
    };
    // The cases share one scene, so each script here has to leave alone what the later ones read.
    // Only a part of the message is compared.
    for (const auto& c : cases) {
        const std::string failure = play(c.script);
        EXPECT_NE(failure.find(c.says), std::string::npos) << c.script << "\n" << failure;
    }
}

TEST_F(ScriptChecks, WaitsCountTheRightClock) {
    // `wait` counts the run's frames whatever the game's clock does; `wait game` the clock.
    Time::setTimeScale(0.5f);
    const long long before = engine.clock().frameCount;
    EXPECT_EQ(play("wait 1\n"), "");
    // At 1/60 s a frame, one second is 60 frames, although the game clock moved on by only half a
    // second.
    EXPECT_EQ(engine.clock().frameCount - before, 60);
    const double gameBefore = engine.clock().time;
    EXPECT_EQ(play("wait game 1\n"), "");
    EXPECT_NEAR(engine.clock().time - gameBefore, 1.0, 1.0 / 60);
    // At half speed one game second takes 120 frames, and with the 60 before it that makes 180.
    EXPECT_EQ(engine.clock().frameCount - before, 180);

    // A stopped clock ends the wait with a failure instead of a run that never ends.
    Time::setTimeScale(0.0f);
    const std::string failure = play("wait game 0.1\n");
    EXPECT_NE(failure.find("the game clock did not move on by 0.1"), std::string::npos) << failure;
    // The scale is set through a static call, not through a member of the fixture, and another
    // test here expects to read 1.
    Time::setTimeScale(1.0f);

    // A wait far longer than the run's frames can hold is refused, not cut to one frame.
    const std::string tooLong = play("wait 100000\n", 1e-6);
    EXPECT_NE(tooLong.find("that wait is more than 100000000 frames"), std::string::npos) << tooLong;
}

TEST_F(ScriptChecks, AHoldLetsGoOnceItsTimeIsUp) {
    ScriptRunner runner;
    std::string error;
    // 0.05 s is three frames of 1/60 s. The `frames 1` after it keeps the script running through
    // the frame of the release.
    ASSERT_TRUE(runner.loadText("hold Jump 0.05\nframes 1\n", "s.txt", error)) << error;
    InputSystem& input = engine.system<InputSystem>();
    std::vector<bool> held;
    // The bound of 6 is above the 4 frames expected, so a hold that lasted too long would show up
    // as extra entries instead of being cut off unseen.
    for (int frame = 0; frame < 6 && runner.beforeFrame(host, 1 / 60.0) == ScriptRunner::Status::Running; ++frame) {
        host.frame(1 / 60.0);
        held.push_back(input.button("Jump"));
    }
    EXPECT_EQ(held, (std::vector<bool>{true, true, true, true})) << "three frames down, and the frame it comes up";
    // No frame has run since the last entry in `held`, so this reads the release frame itself, in
    // which button and buttonUp are both true. The next frame clears the button.
    EXPECT_TRUE(input.buttonUp("Jump"));
    host.frame(1 / 60.0);
    EXPECT_FALSE(input.button("Jump"));
}

TEST_F(ScriptChecks, AScriptThatEndsOnAnInputStillDeliversIt) {
    EXPECT_EQ(play("tap Canvas/Eat\n"), "");
    EXPECT_EQ(eats, 1) << "one more frame carried the last tap to the button";
    // Measured anew before each script, since the clock and `eats` both run on from one play to
    // the next.
    long long before = engine.clock().frameCount;
    EXPECT_EQ(play("tap Canvas/Eat\nexpect count Wolf* 3\n"), "");
    EXPECT_EQ(eats, 2) << "a check after the tap takes no time: the tap still lands";
    // A tap needs one frame to go down and one to come up. The check between the tap and the end
    // of the script must not swallow either of them.
    EXPECT_EQ(engine.clock().frameCount - before, 2);
    before = engine.clock().frameCount;
    EXPECT_EQ(play("tap Canvas/Eat\nframes 1\n"), "");
    EXPECT_EQ(eats, 3);
    EXPECT_EQ(engine.clock().frameCount - before, 2) << "one frame asked for, one more for the tap to come up";
    before = engine.clock().frameCount;
    EXPECT_EQ(play("tap Canvas/Eat\nframes 3\nexpect count Wolf* 3\n"), "");
    // Three frames already hold both the press and the release, so nothing is left to deliver.
    EXPECT_EQ(engine.clock().frameCount - before, 3) << "a script ending on a check adds no frame";
}

TEST_F(ScriptChecks, ATapOnASceneObjectLandsWhereTheCameraSeesIt) {
    GameObject& eye = engine.createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.addComponent<Camera>();
    // The wolf at (12, 0, 0) is straight ahead, so it must project to the middle of the 1280 x 720
    // screen, which is (640, 360).
    eye.transform().setPosition({12, 0, 10});  // looking down -Z at the last wolf
    engine.step(1 / 60.0);
    EXPECT_EQ(play("tap Pack/Wolf\n"), "");
    const auto& touches = engine.system<InputSystem>().touches();
    // Fatal on a mismatch, because the lines below index the first touch.
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_NEAR(touches[0].position.x, 640, 1);
    EXPECT_NEAR(touches[0].position.y, 360, 1);
    // The camera still looks down -Z, but from z = -10 the wolf at z = 0 is now at its back.
    eye.transform().setPosition({12, 0, -10});
    EXPECT_NE(play("tap Pack/Wolf\n").find("Pack/Wolf is behind the camera"), std::string::npos);
}

TEST_F(ScriptChecks, TheTreeNamesSameNamedSiblingsByIndexAndTheReportItsTimeScale) {
    Time::setTimeScale(0.25f);
    logDebug("Wolves gathered");
    // The process id keeps test processes that run at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("apex-report-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string error;
    ASSERT_TRUE(writeTree(engine, (dir / "tree.txt").string(), error)) << error;
    ASSERT_TRUE(writeReport(engine, (dir / "report.json").string(), error)) << error;
    const auto read = [&](const char* name) {
        std::ifstream in(dir / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string tree = read("tree.txt");
    // The leading newline pins each path to the start of a line. The two spaces after Pack/Wolf
    // show that a name with no twin gets no index.
    for (const char* line : {"\nPack/Wolf_Pooled[0]  active  [AudioSource app::Howl]  position=(10.00, 0.00, 0.00)",
                             "\nPack/Wolf_Pooled[1]  active", "\nPack/Wolf  active",
                             "\nPlayer  active  [Animator]  tag=\"Player\"  position=(1.00, 0.00, 2.00)  yaw=0.00  state=\"Idle\"",
                             "\nCanvas/HpBar  active  [RectTransform Image]  fill=0.25"})
        EXPECT_NE(tree.find(line), std::string::npos) << line << "\n" << tree;
    const std::string report = read("report.json");
    EXPECT_NE(report.find("\"timeScale\": 0.25"), std::string::npos) << report;
    // Logged after the single setup step, so the stamp is frame 1 and 1/60 s, rounded to 0.017.
    EXPECT_NE(report.find("\"[frame 1, 0.017 s] Wolves gathered\""), std::string::npos) << report;
    std::filesystem::remove_all(dir);
    Time::setTimeScale(1.0f);
}

}  // namespace
}  // namespace apex::app
