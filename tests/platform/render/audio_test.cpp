// The sound device backend, on SDL's dummy driver: voices overlap and the listener's
// volume scales every channel.

#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/MixerAudio.h"

namespace apex {
namespace {

TEST(MixerAudio, OneShotsOverlapAndTheListenerScalesThem) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);  // no session bus started under xvfb-run
    std::unique_ptr<MixerDevice> device = MixerDevice::open();
    // SDL always carries its dummy driver: a device that does not open here is our fault.
    ASSERT_TRUE(device) << "the sound device did not open on SDL's dummy driver";
    MixerDevice::registerStandardClips();
    ASSERT_NE(AudioLibrary::get("roar"), nullptr);
    {
        Engine engine;
        AudioSystem& audio = engine.system<AudioSystem>();
        audio.setBackend(std::make_unique<MixerAudioBackend>(*device));
        AudioListener::setVolume(1.0f);
        GameObject& wolf = engine.createObject("Wolf");
        AudioSource& mouth = wolf.addComponent<AudioSource>();
        mouth.playOnAwake = false;
        mouth.playOneShot(AudioLibrary::get("hit"));
        mouth.playOneShot(AudioLibrary::get("hit"));
        // A clip that came without samples is made from its name.
        mouth.playOneShot(AudioLibrary::add("WoodSound", 0.3f));
        EXPECT_EQ(Mix_Playing(-1), 3);
        const int loud = Mix_Volume(0, -1) + Mix_Volume(1, -1) + Mix_Volume(2, -1);
        AudioListener::setVolume(0.5f);
        engine.step(1.0 / 60.0);
        const int half = Mix_Volume(0, -1) + Mix_Volume(1, -1) + Mix_Volume(2, -1);
        EXPECT_NEAR(half, loud / 2, 3);
        device->pauseAll(true);
        EXPECT_EQ(Mix_Paused(-1), 3);
        device->pauseAll(false);
        mouth.stop();
    }
    AudioListener::setVolume(1.0f);
    // The engine took its voices with it.
    EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace
}  // namespace apex
