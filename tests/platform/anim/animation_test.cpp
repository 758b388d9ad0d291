// Legacy clip animation: play, cross-fade, queue, layers and wrap modes.

#include <gtest/gtest.h>

#include "platform/anim/anim.h"
#include "platform/core/core.h"

namespace apex {
namespace {

// An Animation on an object named Wolf, with two looping clips of 1 s and one of 0.5 s that plays
// once. Automatic play is off, so each test begins with nothing playing. The engine must stay
// declared before anim: members are initialized in declaration order, and anim's initializer
// creates its object through the engine.
class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() : anim(engine.createObject("Wolf").addComponent<Animation>()) {
        anim.addClip("idle", 1.0f, WrapMode::Loop);
        anim.addClip("walk", 1.0f, WrapMode::Loop);
        anim.addClip("bite", 0.5f, WrapMode::Once);
        anim.playAutomatically = false;
    }
    // Looks the clip up in a fresh weights() list on each call. A clip that is not listed reads as
    // 0, the same as one that is fully covered.
    float weightOf(const std::string& name) const {
        for (const auto& w : anim.weights())
            if (w.name == name) return w.effectiveWeight;
        return 0.0f;
    }
    Engine engine;
    Animation& anim;
};

TEST_F(AnimationTest, CrossFadeMovesTheWeightOver) {
    anim.play("idle");
    engine.runFrames(30);
    anim.crossFade("walk", 0.2f);
    engine.runFrames(6);  // 0.1 s
    // 0.1 s of a 0.2 s fade is half way, so both weights stand at 0.5.
    EXPECT_NEAR(anim.state("walk")->weight, 0.5f, 1e-3f);
    EXPECT_NEAR(anim.state("idle")->weight, 0.5f, 1e-3f);
    EXPECT_NEAR(weightOf("walk") + weightOf("idle"), 1.0f, 1e-4f);
    EXPECT_NEAR(anim.state("walk")->time, 0.1f, 1e-3f) << "a clip faded in starts from its beginning";
    engine.runFrames(6);
    EXPECT_FALSE(anim.isPlaying("idle")) << "faded out, it stops";
    EXPECT_FLOAT_EQ(anim.state("walk")->weight, 1.0f);

    // Fading back to a clip still fading out picks it up where it is.
    anim.crossFade("idle", 0.2f);
    engine.runFrames(3);
    anim.crossFade("walk", 0.2f);
    // The walk had played 0.2 s when the fade to idle began and ran 3 more frames while fading
    // out, so it stands near 0.25 s. Had it been restarted, its time would be 0.
    EXPECT_GT(anim.state("walk")->time, 0.2f);
}

TEST_F(AnimationTest, QueuedClipWaitsForTheOthersToFinish) {
    anim.play("bite");
    anim.playQueued("walk");
    EXPECT_EQ(anim.queuedCount(), 1);
    // 0.4 s is still inside the 0.5 s bite. The 0.2 s that follow carry it past its end, and the
    // queued walk starts within that stretch.
    engine.runSeconds(0.4);
    EXPECT_TRUE(anim.isPlaying("bite"));
    EXPECT_FALSE(anim.isPlaying("walk"));
    engine.runSeconds(0.2);
    EXPECT_FALSE(anim.isPlaying("bite"));
    EXPECT_TRUE(anim.isPlaying("walk"));
    EXPECT_EQ(anim.queuedCount(), 0);

    // Behind a looping clip the queue waits until that clip is stopped.
    anim.playQueued("bite");
    engine.runSeconds(2.0);
    EXPECT_FALSE(anim.isPlaying("bite"));
    anim.stop("walk");
    // The queued bite gets one frame to start in after the looping walk is stopped.
    engine.step(1 / 60.0);
    EXPECT_TRUE(anim.isPlaying("bite"));
    // Without a name, stop() ends every clip and empties the queue as well.
    anim.stop();
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_EQ(anim.queuedCount(), 0);
}

TEST_F(AnimationTest, WrapModesEndDifferently) {
    struct Case {
        WrapMode mode;
        bool playingAfter;
        float sampleAfter;  // where the pose comes from at 1.3 lengths
    };
    const Case cases[] = {
        {WrapMode::Once, false, 0.0f},
        {WrapMode::ClampForever, true, 1.0f},
        {WrapMode::Loop, true, 0.3f},
        {WrapMode::PingPong, true, 0.7f},
    };
    for (const auto& c : cases) {
        // Each round adds the clip again under the same name with another mode, so s is used only
        // inside its own round.
        AnimationState& s = anim.addClip("hurt", 1.0f, c.mode);
        anim.play("hurt");
        // At 1.3 lengths Loop samples 1.3 - 1 = 0.3 and PingPong is on its way back at 2 - 1.3 =
        // 0.7. ClampForever holds the end at 1.0, while Once has stopped and reads 0.
        anim.advance(1.3f);
        EXPECT_EQ(anim.isPlaying("hurt"), c.playingAfter) << static_cast<int>(c.mode);
        EXPECT_NEAR(s.sampleTime(anim.resolvedWrap(s)), c.sampleAfter, 1e-4f) << static_cast<int>(c.mode);
        anim.stop();
    }
    // A clip that says Default takes the component's wrap mode.
    anim.addClip("yawn", 1.0f);
    anim.wrapMode = WrapMode::Loop;
    anim.play("yawn");
    // 1.5 s is past the clip's 1 s length, so it can still be playing only because the component's
    // Loop was applied.
    anim.advance(1.5f);
    EXPECT_TRUE(anim.isPlaying("yawn"));
}

TEST_F(AnimationTest, StateSpeedLayerAndNormalizedTime) {
    AnimationState& bite = *anim.state("bite");
    bite.speed = 2.0f;
    anim.play("bite");
    engine.runSeconds(0.1);
    // 0.1 s at double speed is 0.2 s of a 0.5 s clip, normalized 0.4. The length itself does not
    // change with speed.
    EXPECT_NEAR(bite.normalizedTime(), 0.4f, 1e-3f);
    EXPECT_FLOAT_EQ(bite.length(), 0.5f);
    bite.setNormalizedTime(0.9f);
    // 0.9 of the clip is 0.45 s, and 0.05 s at double speed adds 0.1 s: 0.55 s is past the end.
    engine.runSeconds(0.05);
    EXPECT_FALSE(anim.isPlaying("bite"));

    // A clip on a higher layer covers the ones below; playing it leaves them running.
    anim.play("walk");
    bite.layer = 5;
    bite.speed = 0.1f;
    anim.play("bite");
    EXPECT_TRUE(anim.isPlaying("walk"));
    EXPECT_FLOAT_EQ(weightOf("bite"), 1.0f);
    EXPECT_FLOAT_EQ(weightOf("walk"), 0.0f);
    bite.weight = 0.25f;
    // The higher layer takes its weight first and the lower one gets the rest, 1 - 0.25 = 0.75. No
    // frame is needed for the change to show.
    EXPECT_FLOAT_EQ(weightOf("walk"), 0.75f);
}

TEST_F(AnimationTest, MixingTransformKeepsTheBodyOnItsClip) {
    GameObject& spine = engine.createObject("Spine");
    spine.setParent(&anim.gameObject(), false);
    AnimationState& bite = *anim.state("bite");
    bite.layer = 15;
    bite.addMixingTransform(spine.transform());
    bite.addMixingTransform(spine.transform());
    ASSERT_EQ(bite.mixingTransforms().size(), 1u) << "added twice, kept once";
    EXPECT_EQ(bite.mixingTransforms()[0].path, "Wolf/Spine");
    anim.play("walk");
    anim.play("bite");
    const auto weights = anim.weights();
    ASSERT_EQ(weights.size(), 2u);
    // In the test above, a full-weight clip on a higher layer pushed walk down to 0. Here the
    // mixing transform limits bite to the spine, so walk keeps its full weight.
    EXPECT_FLOAT_EQ(weightOf("walk"), 1.0f) << "the upper-body clip takes nothing from the legs";
    for (const auto& w : weights) EXPECT_EQ(w.partial, w.name == "bite");
}

TEST_F(AnimationTest, PlayDoesNotRewindAndUnknownClipsAreReported) {
    anim.play("walk");
    engine.runSeconds(0.5);
    anim.play("walk");
    EXPECT_NEAR(anim.state("walk")->time, 0.5f, 1e-3f);
    // Emptied first, so the message found below must come from the two failed calls.
    Log::clear();
    EXPECT_FALSE(anim.play("fly"));
    EXPECT_FALSE(anim.crossFade("fly"));
    EXPECT_TRUE(Log::contains("no clip 'fly'"));
    EXPECT_TRUE(anim.isPlaying("walk"));
}

TEST_F(AnimationTest, DefaultClipPlaysWhenTheComponentStarts) {
    Animation& other = engine.createObject("Cub").addComponent<Animation>();
    // Set before the first step, because the component starts, and plays its default clip, in that
    // step.
    other.clip = {"sleep", 2.0f, WrapMode::Loop};
    engine.step(1 / 60.0);
    EXPECT_TRUE(other.isPlaying("sleep"));
    EXPECT_FALSE(anim.isPlaying()) << "playAutomatically off";
}

}  // namespace
}  // namespace apex
