// Sound sources keeping game time on the silent backend.

#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/core/core.h"

namespace apex {
namespace {

// Gives each test a source that stays silent until told to play. Listener volume, listener pause
// and the clip library are static and outlive a test, so the constructor sets the listener to
// known values and the destructor resets it and empties the library.
class AudioTest : public ::testing::Test {
protected:
    AudioTest() {
        AudioListener::setVolume(1.0f);
        AudioListener::setPaused(false);
        source = &engine.createObject("Lion").addComponent<AudioSource>();
        source->playOnAwake = false;
    }
    ~AudioTest() override {
        AudioListener::setVolume(1.0f);
        AudioListener::setPaused(false);
        AudioLibrary::clear();
    }
    // The cast is not checked at run time: it holds only as long as the engine runs on the silent
    // backend.
    SilentAudioBackend& silent() { return static_cast<SilentAudioBackend&>(engine.system<AudioSystem>().backend()); }
    // Steps the engine until the source falls silent and returns the number of frames that took.
    // The limit ends the loop for a source that never stops, so a result equal to the limit can
    // mean that it was still playing.
    int framesPlaying(const int limit = 600) {
        int frames = 0;
        while (source->isPlaying() && frames < limit) {
            engine.step(1 / 60.0);
            ++frames;
        }
        return frames;
    }

    Engine engine;
    AudioSource* source = nullptr;
    AudioClipRef roar = AudioLibrary::add("roar", 1.0f);
    AudioClipRef hit = AudioLibrary::add("hit", 0.25f);
};

TEST_F(AudioTest, PlayingLastsTheClipsLengthInGameTime) {
    struct Case {
        float pitch;
        float timeScale;
        int frames;
    };
    // The 1 s clip lasts 60 frames divided by pitch and by time scale: pitch 2 gives 30 frames,
    // half time scale gives 120.
    const Case cases[] = {{1.0f, 1.0f, 60}, {2.0f, 1.0f, 30}, {1.0f, 0.5f, 120}};
    for (const auto& c : cases) {
        source->clip = roar;
        source->pitch = c.pitch;
        Time::setTimeScale(c.timeScale);
        source->play();
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(framesPlaying(), c.frames) << "pitch " << c.pitch << ", time scale " << c.timeScale;
        EXPECT_TRUE(silent().voices().empty()) << "the backend was told it stopped";
    }
    Time::setTimeScale(1.0f);
}

TEST_F(AudioTest, LoopingPausedAndStoppedSources) {
    source->clip = roar;
    source->loop = true;
    source->play();
    engine.runSeconds(3.5);
    EXPECT_TRUE(source->isPlaying());
    // 3.5 s in a looping 1 s clip is three full rounds and 0.5 s of the fourth.
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
    source->pause();
    EXPECT_FALSE(source->isPlaying());
    engine.runSeconds(1.0);
    source->unPause();
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f) << "a paused voice keeps its place";
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->voiceCount(), 0);
}

TEST_F(AudioTest, OneShotsOverlapEachOtherAndTheClip) {
    source->clip = roar;
    source->play();
    source->playOneShot(hit);
    engine.step(1 / 60.0);
    source->playOneShot(hit, 0.5f);
    source->playOneShot(hit);
    source->playOneShot(nullptr);  // an empty clip plays nothing
    // The roar and three hits. The hit started a frame earlier still sounds, and the null clip
    // added no voice.
    EXPECT_EQ(source->voiceCount(), 4);
    EXPECT_EQ(silent().voices().size(), 4u);
    // Long enough for the 0.25 s hits to end, but not for the 1 s roar.
    engine.runSeconds(0.3);
    EXPECT_EQ(source->voiceCount(), 1) << "the hits are over, the roar goes on";
    EXPECT_TRUE(source->isPlaying());

    // Playing again restarts the clip instead of stacking it.
    source->play();
    source->play();
    EXPECT_EQ(source->voiceCount(), 1);
}

TEST_F(AudioTest, ListenerVolumeScalesEverything) {
    source->clip = roar;
    source->volume = 0.8f;
    source->play();
    source->playOneShot(hit, 0.5f);
    AudioListener::setVolume(0.5f);
    engine.step(1 / 60.0);
    EXPECT_FLOAT_EQ(silent().masterVolume(), 0.5f);
    const auto& voices = engine.system<AudioSystem>().voices();
    ASSERT_EQ(voices.size(), 2u);
    // Loudness multiplies source volume, one-shot scale and listener volume: 0.8 x 0.5 = 0.4 for
    // the clip, and 0.8 x 0.5 x 0.5 = 0.2 for the hit.
    EXPECT_FLOAT_EQ(engine.system<AudioSystem>().loudness(voices[0]), 0.4f);
    EXPECT_FLOAT_EQ(engine.system<AudioSystem>().loudness(voices[1]), 0.2f);

    source->mute = true;
    // The backend's copies of the volumes are refreshed by a step, so muting needs one before it
    // shows there.
    engine.step(1 / 60.0);
    for (const auto& [id, v] : silent().voices()) EXPECT_FLOAT_EQ(v.volume, 0.0f);

    // Values outside 0 to 1 are clamped to the nearer end.
    AudioListener::setVolume(2.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::setVolume(-1.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
}

TEST_F(AudioTest, ListenerPauseHoldsEveryVoice) {
    source->clip = roar;
    source->play();
    engine.runSeconds(0.5);
    AudioListener::setPaused(true);
    engine.runSeconds(2.0);
    // A listener pause leaves the source counted as playing, unlike source->pause(), after which
    // isPlaying() is false.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(silent().voices().begin()->second.paused);
    AudioListener::setPaused(false);
    // Half of the 1 s clip was heard before the pause and the 2 s of pause used up none of it, so
    // 30 of its 60 frames are left.
    EXPECT_EQ(framesPlaying(), 30);
}

TEST_F(AudioTest, HiddenOrDestroyedSourcesFallSilent) {
    source->clip = roar;
    source->play();
    source->playOneShot(hit);
    source->gameObject().setActive(false);
    // Both voices are dropped by setActive(false) itself, before any frame runs.
    EXPECT_EQ(engine.system<AudioSystem>().voiceCount(), 0);
    Log::clear();
    source->play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Log::contains("switched off or hidden"));

    // Shown again, a source that plays on awake starts its clip.
    source->playOnAwake = true;
    // Activating the object starts the clip at once; no step is needed before isPlaying() is true.
    source->gameObject().setActive(true);
    EXPECT_TRUE(source->isPlaying());
    destroy(source->gameObject());
    // Destruction takes effect at the end of a frame, so the voice is gone only after this step.
    engine.step(1 / 60.0);
    EXPECT_EQ(engine.system<AudioSystem>().voiceCount(), 0);
}

TEST_F(AudioTest, ASpawnedCopyStartsSilent) {
    source->clip = roar;
    source->play();
    GameObject* copy = instantiate(source->gameObject(), {}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    AudioSource* copied = copy->getComponent<AudioSource>();
    EXPECT_FALSE(copied->isPlaying());
    // The copy has no voice of its own to stop, and the call must not reach the voice of the
    // source it was copied from.
    copied->stop();
    EXPECT_TRUE(source->isPlaying()) << "stopping the copy leaves the original's voice alone";
}

TEST_F(AudioTest, PlayedSoundsAreCountedPerSourceAndClip) {
    source->clip = roar;
    source->play();
    source->play();
    source->playOneShot(hit);
    source->playOneShot(nullptr);
    AudioSource& other = engine.createObject("Wolf").addComponent<AudioSource>();
    other.playOnAwake = false;
    other.playOneShot(hit);
    source->gameObject().setActive(false);
    source->play();  // a hidden source plays nothing, so counts nothing
    // Two plays of the roar and one hit. A restart counts as another sound, while the null clip
    // and the play on a hidden source add nothing.
    EXPECT_EQ(source->soundsPlayed(), 3);
    EXPECT_EQ(source->soundsPlayed("roar"), 2);
    EXPECT_EQ(source->soundsPlayed("hit"), 1);
    EXPECT_EQ(source->soundsPlayed("howl"), 0);
    EXPECT_EQ(other.soundsPlayed(), 1);
    // One hit came from each of the two sources. The per-source counts above keep them apart, and
    // the backend adds them together.
    EXPECT_EQ(silent().started("hit"), 2) << "the silent backend hears every voice";
    EXPECT_EQ(silent().started("roar"), 2);
    source->gameObject().setActive(true);
    GameObject* copy = instantiate(source->gameObject(), {}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getComponent<AudioSource>()->soundsPlayed(), 0) << "a copy has played nothing yet";
}

TEST_F(AudioTest, LibraryFindsClipsByName) {
    EXPECT_EQ(AudioLibrary::get("roar"), roar);
    EXPECT_EQ(AudioLibrary::get("purr"), nullptr);
    // Adding a name again puts a new clip in its place and does not alter the old one, so get()
    // reads 2 s while roar still reads 1 s.
    AudioLibrary::add("roar", 2.0f);
    EXPECT_FLOAT_EQ(AudioLibrary::get("roar")->length, 2.0f);
    EXPECT_FLOAT_EQ(roar->length, 1.0f) << "a source holding the old clip keeps it";
}

}  // namespace
}  // namespace apex
