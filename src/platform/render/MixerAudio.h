#pragma once
// The window build's sound: the audio layer's voices played through the sound device.
// Every voice gets a mixer channel, so one-shots overlap; the listener's volume scales
// them all. Clips that arrive without samples are synthesized from their names. With no
// sound device the game stays silent and says so once.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace apex {

class MixerDevice {
public:
    // Null, after one log line, when there is no sound device to open.
    static std::unique_ptr<MixerDevice> open();
    ~MixerDevice();

    // Focus lost: everything holds; focus back: it carries on.
    void pauseAll(bool paused);
    // Adds the standard synthesized clips to the audio library (those not already there).
    static void registerStandardClips();

    Mix_Chunk* chunkFor(const AudioClip& clip, float pitch);
    int frequency() const { return frequency_; }

private:
    MixerDevice() = default;
    struct Key {
        const AudioClip* clip;
        int pitchStep;
        bool operator<(const Key& o) const { return clip != o.clip ? clip < o.clip : pitchStep < o.pitchStep; }
    };
    std::map<Key, Mix_Chunk*> chunks_;
    int frequency_ = 44100;
    int channels_ = 2;
};

class MixerAudioBackend final : public AudioBackend {
public:
    explicit MixerAudioBackend(MixerDevice& device);
    ~MixerAudioBackend() override;

    void startVoice(VoiceId voice, const AudioClip& clip, float volume, float pitch, bool loop) override;
    void stopVoice(VoiceId voice) override;
    void pauseVoice(VoiceId voice, bool paused) override;
    void setVoiceVolume(VoiceId voice, float volume) override;
    void setVoicePitch(VoiceId voice, float pitch) override;
    void setMasterVolume(float volume) override;

private:
    struct Playing {
        int channel = -1;
        float volume = 1.0f;
    };
    int channelOf(VoiceId voice) const;
    void applyVolume(int channel, float volume) const;

    MixerDevice& device_;
    std::map<VoiceId, Playing> voices_;
    float master_ = 1.0f;
};

}  // namespace apex
