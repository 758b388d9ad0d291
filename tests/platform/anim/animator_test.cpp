// The state-machine animator of an animal, stepped in a real engine.

#include <gtest/gtest.h>

#include "platform/anim/anim.h"
#include "platform/core/core.h"

namespace apex {
namespace {

// A predator: idles, runs while "Running", attacks on the "Attack" trigger and goes
// back to idling when the attack clip is done.
std::shared_ptr<AnimatorController> predator() {
    auto c = std::make_shared<AnimatorController>();
    c->addParameter("Attack", AnimatorParameterType::Trigger);
    c->addParameter("Running", AnimatorParameterType::Bool);
    c->addParameter("Speed", AnimatorParameterType::Float);
    c->addState("Idle", 1.0f);
    c->addState("Run", 0.8f);
    c->addState("Attack", 0.5f, false);
    c->addTransition("Idle", "Attack").when("Attack").over(0.0f);
    // Exit time is counted in lengths of the clip, so 1.0 is reached after 0.5 s here. With a fade
    // of 0 the state changes without a stretch in which both clips play.
    c->addTransition("Attack", "Idle").afterExitTime(1.0f).over(0.0f);
    c->addTransition("Idle", "Run").when("Running").over(0.2f);
    c->addTransition("Run", "Idle").when("Running", ConditionMode::IfNot).over(0.0f);
    return c;
}

// Each test gets its own engine and a controller built afresh by predator(). The engine is
// declared before the animator reference because the reference is initialized from an object that
// the engine creates.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() : animator(engine.createObject("Lion").addComponent<Animator>()) {
        animator.setController(predator());
    }
    Engine engine;
    Animator& animator;
};

TEST_F(AnimatorTest, TriggerFiresOnceAndIsConsumed) {
    EXPECT_EQ(animator.currentStateName(), "Idle");
    animator.setTrigger("Attack");
    engine.step(1 / 60.0);
    EXPECT_EQ(animator.currentStateName(), "Attack");
    EXPECT_FALSE(animator.isTriggerSet("Attack")) << "the transition used it up";
    ASSERT_EQ(animator.currentClipInfo().size(), 1u);
    EXPECT_FLOAT_EQ(animator.currentClipInfo()[0].length, 0.5f);
    // Together with the step above this makes about 0.47 s, just short of the 0.5 s clip. The next
    // 0.1 s passes its end and lets the exit-time transition fire.
    engine.runSeconds(0.45);
    EXPECT_EQ(animator.currentStateName(), "Attack");
    engine.runSeconds(0.1);
    EXPECT_EQ(animator.currentStateName(), "Idle") << "back once the clip played to its end";
}

TEST_F(AnimatorTest, UnusedTriggerWaitsForATransitionThatTestsIt) {
    animator.setBool("Running", true);
    engine.runSeconds(0.5);
    ASSERT_EQ(animator.currentStateName(), "Run");
    // No transition out of Run tests Attack, so the trigger stays set however long the lion runs.
    animator.setTrigger("Attack");
    engine.runSeconds(0.5);
    EXPECT_EQ(animator.currentStateName(), "Run");
    EXPECT_TRUE(animator.isTriggerSet("Attack"));
    animator.setBool("Running", false);
    // Two switches have to happen in these frames: Run to Idle because Running is off, then Idle
    // to Attack on the trigger that was kept.
    engine.runFrames(3);
    EXPECT_EQ(animator.currentStateName(), "Attack") << "Run -> Idle, then the waiting trigger";

    animator.resetTrigger("Attack");
    EXPECT_FALSE(animator.isTriggerSet("Attack"));
}

TEST_F(AnimatorTest, BoolCrossFadesOverItsDuration) {
    animator.setBool("Running", true);
    // This step takes the transition, and the fade's time counts from the frames after it. Six of
    // them are 0.1 s of 0.2 s, progress 0.5, and six more complete it.
    engine.step(1 / 60.0);
    ASSERT_TRUE(animator.isInTransition());
    engine.runFrames(6);  // 0.1 s into the 0.2 s fade
    EXPECT_NEAR(animator.transitionProgress(), 0.5f, 1e-3f);
    EXPECT_NEAR(animator.currentClipInfo()[0].weight, 0.5f, 1e-3f);
    // The target state is reported through the next clip info only while the fade runs; the list
    // is empty again once Run has become the current state.
    ASSERT_EQ(animator.nextClipInfo().size(), 1u);
    EXPECT_EQ(animator.nextClipInfo()[0].clip, "Run");
    EXPECT_EQ(animator.currentStateName(), "Idle") << "the source counts as current until the fade ends";
    engine.runFrames(6);
    EXPECT_FALSE(animator.isInTransition());
    EXPECT_EQ(animator.currentStateName(), "Run");
    EXPECT_TRUE(animator.nextClipInfo().empty());
}

TEST_F(AnimatorTest, ExitTimeBelowOneComesRoundOncePerLoop) {
    auto c = std::make_shared<AnimatorController>();
    c->addParameter("Curious", AnimatorParameterType::Bool);
    c->addState("Graze", 1.0f);
    c->addState("Look", 1.0f);
    // Both have to hold: the bool must be set and the state must be passing the middle of a loop.
    c->addTransition("Graze", "Look").when("Curious").afterExitTime(0.5f).over(0.0f);
    animator.setController(c);
    // Runs past the first 0.5 mark before the bool is set, so the transition has to wait for the
    // next one at 1.5. After 0.7 + 0.7 = 1.4 s it has not come yet; another 0.2 s makes 1.6 and
    // passes it.
    engine.runSeconds(0.7);
    animator.setBool("Curious", true);
    engine.runSeconds(0.7);  // normalized 1.4: the 0.5 mark of this loop is still ahead
    EXPECT_EQ(animator.currentStateName(), "Graze");
    engine.runSeconds(0.2);
    EXPECT_EQ(animator.currentStateName(), "Look");
}

TEST_F(AnimatorTest, PlaySwitchesAtOnce) {
    EXPECT_TRUE(animator.play("Attack"));
    EXPECT_EQ(animator.currentStateName(), "Attack");
    EXPECT_FLOAT_EQ(animator.currentClipInfo()[0].length, 0.5f) << "readable before the next frame";
    // The second argument is the layer and the third the normalized time to start at, here the
    // middle of the run.
    EXPECT_TRUE(animator.play("Run", 0, 0.5f));
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.5f);

    Log::clear();
    EXPECT_FALSE(animator.play("Fly"));
    // A play() that fails leaves the current state as it was.
    EXPECT_EQ(animator.currentStateName(), "Run");
    EXPECT_TRUE(Log::contains("no state 'Fly'"));
    EXPECT_FALSE(animator.play("Run", 3)) << "no such layer";
}

TEST_F(AnimatorTest, SpeedAndTimeScaleSetThePace) {
    animator.speed = 2.0f;
    animator.play("Attack");
    // 0.3 s at double speed is 0.6 s of the clip, past its 0.5 s end. At normal speed the lion
    // would still be attacking.
    engine.runSeconds(0.3);
    EXPECT_EQ(animator.currentStateName(), "Idle") << "a 0.5 s clip at double speed";

    animator.speed = 1.0f;
    animator.play("Run");
    // With a time scale of 0 the frames still run, but the animator moves on by nothing.
    Time::setTimeScale(0.0f);
    engine.runSeconds(1.0);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.0f) << "a paused game holds the pose";
    // The scale is set through static functions of Time and not on this test's engine, so it is
    // put back before the test ends.
    Time::setTimeScale(1.0f);
}

TEST_F(AnimatorTest, ParametersReadBackAndUnknownOnesAreReportedOnce) {
    animator.setFloat("Speed", 3.5f);
    animator.setBool("Running", true);
    EXPECT_FLOAT_EQ(animator.getFloat("Speed"), 3.5f);
    EXPECT_TRUE(animator.getBool("Running"));
    Log::clear();
    for (int i = 0; i < 5; ++i) animator.setFloat("Velocity", 1.0f);
    // Setting an unknown parameter does not create it, so reading it gives 0 and not the 1 that
    // was passed.
    EXPECT_FLOAT_EQ(animator.getFloat("Velocity"), 0.0f);
    std::size_t mentions = 0;
    // Counts the lines that name the parameter, since Log::contains could not tell one report from
    // five.
    for (const auto& line : Log::lines()) mentions += line.find("'Velocity'") != std::string::npos;
    EXPECT_EQ(mentions, 1u);
}

TEST_F(AnimatorTest, EachLayerRunsItsOwnStates) {
    auto c = predator();
    // The last argument puts the state on layer 1, beside the predator's own states on layer 0.
    c->addState("Roar", 2.0f, false, 1);
    c->addState("Quiet", 1.0f, true, 1);
    // The layer begins in the state named here, although Roar was added before it.
    c->layer(1).defaultState = "Quiet";
    animator.setController(c);
    EXPECT_EQ(animator.layerCount(), 2);
    EXPECT_EQ(animator.currentStateName(1), "Quiet");
    animator.play("Roar", 1);
    // Only layer 0 has a transition that tests Attack, so the trigger moves that layer and leaves
    // Roar playing on the other.
    animator.setTrigger("Attack");
    engine.step(1 / 60.0);
    EXPECT_EQ(animator.currentStateName(0), "Attack");
    EXPECT_EQ(animator.currentStateName(1), "Roar");
    EXPECT_FLOAT_EQ(animator.currentClipInfo(1)[0].length, 2.0f);
}

}  // namespace
}  // namespace apex

namespace apex {

// Drives the animator by calling advance() directly, without running engine frames, so the times
// depend only on the values passed here.
TEST(AnimatorIds, ParametersSetByIdAndPlayingTheSameStateKeepsItsTime) {
    Engine engine;
    auto controller = std::make_shared<AnimatorController>();
    controller->addParameter("speed", AnimatorParameterType::Float);
    controller->addParameter("Attack", AnimatorParameterType::Trigger);
    controller->addState("Walk", 1.0f);
    controller->addState("Bite", 0.5f, false);
    // Leaves from whichever state is current, so the walk needs no transition of its own to reach
    // the bite.
    controller->addAnyStateTransition("Bite").when("Attack").over(0.0f);
    Animator& a = GameObject::create("Wolf").addComponent<Animator>();
    a.setController(controller);
    const int speed = a.parameterId("speed");
    const int attack = a.parameterId("Attack");
    ASSERT_GE(speed, 0);
    a.setFloat(speed, 2.5f);
    EXPECT_FLOAT_EQ(a.getFloat("speed"), 2.5f);
    // Names that are not parameters give -1, which the id setters accept and ignore.
    EXPECT_EQ(a.parameterId("sped"), -1);
    a.setFloat(-1, 1.0f);  // an unknown id changes nothing

    a.advance(0.4f);
    const float walked = a.normalizedTime();
    // Without a start time, play() on the state already running returns true and leaves its time
    // at 0.4. Passing a time, as the next call does, moves even the current state.
    EXPECT_TRUE(a.play("Walk"));
    EXPECT_FLOAT_EQ(a.normalizedTime(), walked) << "the walk already playing goes on";
    EXPECT_TRUE(a.play("Walk", 0, 0.0f));
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.0f) << "asked to, it rewinds";

    a.setTrigger(attack);
    // A tiny advance is enough, because the transition has no fade and no exit time to wait for.
    a.advance(0.01f);
    EXPECT_EQ(a.currentStateName(), "Bite") << "transitions read the parameters by their ids";
    EXPECT_FALSE(a.isTriggerSet("Attack"));
}

}  // namespace apex
