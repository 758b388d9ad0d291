/*
 * Checks two components through small scenes: a sound table that picks a clip from an object's
 * name and plays it on the audio source beside it, and a condition that compares a shared counter
 * with a value, then acts on a target. Fields are set first, an engine step starts the components,
 * and the effects are read back from the source, the log or the scene's root objects.
 * SoundManager::ins and GlobalConditionC::eventVar are static, so they belong to no single object.
 */
#include <gtest/gtest.h>

#include "WorldScene.h"
#include "platform/audio/audio.h"
#include "world/SoundManager.h"

using namespace apex;
using namespace apex::test;
using world::EvAction;
using world::GlobalConditionC;
using world::SoundManager;

namespace {

// The constructor takes the step that starts the table, so a test that changes a clip field
// afterwards changes it on a table already running.
struct PropSounds : ::testing::Test {
    PropSounds() {
        for (const char* clip : {"wood", "metal", "grass", "creak", "crash", "horn"}) AudioLibrary::add(clip, 0.5f);
        source = &table.addComponent<AudioSource>();
        source->playOnAwake = false;
        sounds = &table.addComponent<SoundManager>();
        sounds->WoodSound = "wood";
        sounds->MetalSound = "metal";
        sounds->GrassSound = "grass";
        sounds->TreeSound = "creak";
        sounds->BuildingHitSound = "crash";
        sounds->CarHitSound = "horn";
        engine.step(kFrame);
    }
    // The clip library is static, so its clips would carry over into the next test. This body runs
    // before the members are destroyed, while the engine still exists.
    ~PropSounds() override { AudioLibrary::clear(); }

    // Members are built in the order they are declared. The engine comes first because
    // GameObject::create is not handed one.
    Engine engine;
    GameObject& table = GameObject::create("SoundManager");
    AudioSource* source = nullptr;
    SoundManager* sounds = nullptr;
};

}  // namespace

// Matching is case-sensitive and looks inside the name: "ParkBench_03" gives wood while "bench"
// and "BENCH" give nothing. Names that hold two groups pin the order: "BenchSign" is wood,
// "SignBuilding" metal and "BuildingVehicle" crash.
TEST_F(PropSounds, APropsNameChoosesItsSoundByTheFirstGroupItMatches) {
    const struct {
        const char* name;
        const char* clip;  // null: silence
    } cases[] = {
        {"ParkBench_03", "wood"},     {"firewood", "wood"},        {"Cube (2)", "wood"},
        {"welcomeMat", "wood"},       {"SignBuilding", "metal"},   {"BenchSign", "wood"},
        {"StreetLight", "metal"},     {"trash_can", "metal"},      {"BeverageMachine", "metal"},
        {"bush_small", "grass"},      {"MapleTree", "grass"},      {"flowerbed", "grass"},
        {"tree", "creak"},            {"Building_7", "crash"},     {"Vehicle_Bus", "horn"},
        {"BuildingVehicle", "crash"}, {"bench", nullptr},          {"BENCH", nullptr},
        {"Tree", nullptr},            {"Rock", nullptr},           {"", nullptr},
    };
    for (const auto& c : cases) {
        // One source serves all the cases and its counts keep growing, so each case compares
        // against the counts from just before its own call.
        const int before = source->soundsPlayed();
        const int beforeClip = c.clip ? source->soundsPlayed(c.clip) : 0;
        sounds->PlaySound(c.name);
        // A rise of exactly one also rules out a name that matches two groups playing both clips.
        EXPECT_EQ(source->soundsPlayed() - before, c.clip ? 1 : 0) << c.name;
        if (c.clip) {
            EXPECT_EQ(source->soundsPlayed(c.clip) - beforeClip, 1) << c.name << " plays " << c.clip;
        }
    }
}

// No step runs between the calls, so the three voices must coexist: a second hit may neither cut
// off the first nor lower its loudness.
TEST_F(PropSounds, HitsSoundOverEachOtherAtFullVolume) {
    source->volume = 1.0f;
    sounds->PlaySound("Bench");
    sounds->PlaySound("Bench");
    sounds->PlaySound("Sign");
    EXPECT_EQ(source->voiceCount(), 3);
    EXPECT_EQ(source->soundsPlayed("wood"), 2);
    for (const auto& v : engine.system<AudioSystem>().voices())
        EXPECT_FLOAT_EQ(engine.system<AudioSystem>().loudness(v), 1.0f);
}

TEST_F(PropSounds, AnEmptyOrUnknownClipAndAMissingSourceStaySilent) {
    // The table has already started with "grass" here. Silence therefore shows that the field is
    // read when the sound is played, not remembered from the start.
    sounds->GrassSound = "";
    sounds->PlaySound("bush");
    EXPECT_EQ(source->soundsPlayed(), 0);

    // Clearing the log makes the count of one below belong to the mistyped table alone.
    Log::clear();
    GameObject& other = GameObject::create("OtherSounds");
    other.addComponent<AudioSource>().playOnAwake = false;
    auto& mistyped = other.addComponent<SoundManager>();
    mistyped.WoodSound = "wod";
    // The unknown clip is reported during this step, before a sound is ever asked for.
    engine.step(kFrame);
    EXPECT_EQ(logLinesWith("WoodSound names the sound \"wod\", which the game does not have"), 1);
    mistyped.PlaySound("Bench");
    EXPECT_EQ(other.getComponent<AudioSource>()->soundsPlayed(), 0);

    GameObject& mute = GameObject::create("MuteSounds");
    auto& noSource = mute.addComponent<SoundManager>();
    noSource.WoodSound = "wood";
    engine.step(kFrame);
    EXPECT_FALSE(noSource.AS);
    noSource.PlaySound("Bench");  // nothing to play it on
}

TEST_F(PropSounds, TheLastTableStartedIsTheScenesOne) {
    EXPECT_EQ(SoundManager::ins.get(), sounds);
    GameObject& later = GameObject::create("LaterSounds");
    auto& second = later.addComponent<SoundManager>();
    engine.step(kFrame);
    EXPECT_EQ(SoundManager::ins.get(), &second);
    // The first table is still alive, yet ins becomes empty and does not fall back to it.
    destroy(later);
    engine.step(kFrame);
    EXPECT_FALSE(SoundManager::ins);
}

namespace {

// Writes down the messages its object hears.
class Ear final : public Component {
public:
    int heard = 0;
    void awake() override { onMessage("Wake", [this] { ++heard; }); }
};

// The target starts hidden and the condition waits for counter 3 to reach 2. No step is taken
// here, so each test can still change the fields before the condition starts.
struct Condition : ::testing::Test {
    Condition() {
        target.setActive(false);
        target.addComponent<Ear>();
        condition.transform().setPosition({4.0f, 0.0f, -2.0f});
        check = &condition.addComponent<GlobalConditionC>();
        check->eventId = 3;
        check->conditionValue = 2;
        check->targetObject = &target;
    }
    // Copies carry their template's name, so an original and one copy count as 2. Objects already
    // queued for destruction are left out, and children of other objects are not looked at.
    int countNamed(const std::string& name) const {
        int n = 0;
        for (const GameObject* o : engine.roots()) n += o->name() == name && !o->destroyQueued();
        return n;
    }

    Engine engine;
    FreshGlobals globals;
    GameObject& target = GameObject::create("Gate");
    GameObject& condition = GameObject::create("Condition");
    GlobalConditionC* check = nullptr;
};

}  // namespace

TEST_F(Condition, ActsOnItsTargetOnceTheCounterReachesTheValue) {
    // Counter below the value: nothing at all happens, and the condition stays.
    GlobalConditionC::eventVar[3] = 1;
    check->eventAction = EvAction::Delete;
    engine.step(kFrame);
    EXPECT_EQ(countNamed("Gate"), 1);
    EXPECT_EQ(countNamed("Condition"), 1);
    // Reached, tested again by hand.
    GlobalConditionC::eventVar[3] = 2;
    // The test leaves keepUpdate at its default, so it calls the check itself once the counter has
    // been raised.
    check->CheckCondition();
    engine.step(kFrame);
    EXPECT_EQ(countNamed("Gate"), 0);
    EXPECT_EQ(countNamed("Condition"), 0);
}

// For Spawn with "Wake", the gate and its copy hear 1 message between them, so it does not go to
// both. None still sends its message, and Delete leaves no ear to count.
TEST(ConditionActions, EachActionDoesItsOwnThing) {
    const struct {
        EvAction action;
        const char* message;
        int gates;  // objects named Gate afterwards
        int heard;  // messages heard by the gate and its copies
    } cases[] = {
        {EvAction::Spawn, "Wake", 2, 1},  {EvAction::Spawn, "", 2, 0},  {EvAction::Enable, "Wake", 1, 1},
        {EvAction::Enable, "", 1, 0},     {EvAction::Delete, "Wake", 0, 0}, {EvAction::None, "Wake", 1, 1},
        {EvAction::None, "", 1, 0},
    };
    for (const auto& c : cases) {
        Engine engine;
        FreshGlobals globals;
        // Only a shown object hears messages; the one to enable starts hidden.
        GameObject& gate = GameObject::create("Gate");
        gate.addComponent<Ear>();
        gate.setActive(c.action != EvAction::Enable);
        GameObject& condition = GameObject::create("Condition");
        condition.transform().setPosition({4.0f, 0.0f, -2.0f});
        auto& check = condition.addComponent<GlobalConditionC>();
        check.targetObject = &gate;
        check.eventAction = c.action;
        check.sendMsgTo = c.message;
        // The event and the value stay at their defaults, which counter 1 standing at 1 satisfies.
        GlobalConditionC::eventVar[1] = 1;
        engine.step(kFrame);
        engine.step(kFrame);
        const std::string what = std::to_string(static_cast<int>(c.action)) + " '" + c.message + "'";
        int gates = 0, heard = 0;
        for (const GameObject* o : engine.roots())
            if (o->name() == "Gate") {
                ++gates;
                heard += o->getComponent<Ear>()->heard;
                EXPECT_TRUE(o->activeSelf()) << what;
                // Any other Gate is a spawned copy, which must appear where the condition stands
                // and not where the gate does.
                if (o != &gate) {
                    EXPECT_EQ(o->transform().position(), glm::vec3(4.0f, 0.0f, -2.0f)) << what;
                }
            }
        EXPECT_EQ(gates, c.gates) << what;
        EXPECT_EQ(heard, c.heard) << what;
        EXPECT_EQ(engine.findByPath("Condition"), nullptr) << "it passed and went";
    }
}

TEST_F(Condition, KeptUpToDateAndKeptAfterPassingItSpawnsACopyEveryFrame) {
    check->eventAction = EvAction::Spawn;
    check->keepUpdate = true;
    check->destroyWhenPass = false;
    // Without the test at the start, the first five frames only check that an unmet counter spawns
    // nothing. Then ten frames add ten copies to the original: 11.
    check->checkFromStart = false;
    engine.runFrames(5);
    EXPECT_EQ(countNamed("Gate"), 1);
    GlobalConditionC::eventVar[3] = 5;
    engine.runFrames(10);
    EXPECT_EQ(countNamed("Gate"), 11);
}

TEST_F(Condition, PassingOnItsFirstFrameActsOnceEvenWhenItAlsoKeepsTesting) {
    check->eventAction = EvAction::Spawn;
    check->keepUpdate = true;  // start and the first update both test
    GlobalConditionC::eventVar[3] = 2;
    engine.runFrames(3);
    // The original and one copy make 2. A count of 3 would mean that the start and the update in
    // the same frame had both acted.
    EXPECT_EQ(countNamed("Gate"), 2);
}

TEST_F(Condition, AnEventOutsideTheTwentyCountersNeverPassesAndIsReportedOnce) {
    // Valid events run from 0 to 19, so -1 and 20 sit just outside either end. Five frames of
    // keepUpdate would repeat the report if it were made on each test.
    for (const int id : {-1, 20, 1000}) {
        Log::clear();
        GameObject& bad = GameObject::create("BadCondition");
        auto& c = bad.addComponent<GlobalConditionC>();
        c.eventId = id;
        c.conditionValue = 0;  // even a test every counter passes
        c.keepUpdate = true;
        c.eventAction = EvAction::Delete;
        c.targetObject = &target;
        engine.runFrames(5);
        EXPECT_EQ(logLinesWith("tests event " + std::to_string(id)), 1) << id;
        EXPECT_EQ(countNamed("Gate"), 1);
        EXPECT_EQ(countNamed("BadCondition"), 1);
        // countNamed skips objects queued for destruction, so the next round can expect a single
        // BadCondition without a step in between.
        destroy(bad);
    }
}
