#pragma once
// A sound source on an object: its clip, played, looped or paused, and one-shots that
// play over it and over each other (three hits in a row are three sounds).
// isPlaying is about the clip started by play(); one-shots are counted by voiceCount.

#include <map>
#include <string>
#include <string_view>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace apex {

class AudioSource final : public Component {
public:
    AudioClipRef clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;

    void describe(FieldList& f) override {
        f.add("volume", volume);
        f.add("pitch", pitch);
        f.add("loop", loop);
        f.add("playOnAwake", playOnAwake);
        f.add("mute", mute);
    }

    // Starts the clip from its beginning, cutting the one already playing.
    void play();
    void stop();
    void pause();
    void unPause();
    // Nothing plays for an empty clip.
    void playOneShot(const AudioClipRef& clip, float volumeScale = 1.0f);

    // True until the clip's length has passed in game time (forever when looping);
    // false while paused.
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;
    // Voices of this source still sounding, one-shots included.
    int voiceCount() const;
    // Sounds this source has started since it was made, its clip and one-shots alike
    // (only those of the named clip when one is given). Counted with every backend, the
    // silent one of headless runs included, so a test can hear a roar without speakers.
    int soundsPlayed(std::string_view clipName = {}) const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    // A copied source (a spawned animal) starts silent: the voice stays with the original.
    struct MainVoice {
        MainVoice() = default;
        MainVoice(const MainVoice&) {}
        MainVoice& operator=(const MainVoice&) = delete;
        VoiceId id = 0;
    };
    MainVoice main_;
    // A copy has played nothing yet.
    struct PlayCount {
        PlayCount() = default;
        PlayCount(const PlayCount&) {}
        PlayCount& operator=(const PlayCount&) = delete;
        void add(const std::string& clip);
        std::map<std::string, int, std::less<>> byClip;
        int total = 0;
    };
    PlayCount played_;
};

}  // namespace apex
