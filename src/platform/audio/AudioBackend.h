#pragma once
// What makes the sound. The audio system keeps the time of every voice and tells the
// backend when one starts, stops, pauses or changes volume.

#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace apex {

using VoiceId = std::uint64_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // volume: the voice's own (source volume, one-shot scale, mute), 0..1.
    virtual void startVoice(VoiceId voice, const AudioClip& clip, float volume, float pitch, bool loop) = 0;
    virtual void stopVoice(VoiceId voice) = 0;
    virtual void pauseVoice(VoiceId voice, bool paused) = 0;
    virtual void setVoiceVolume(VoiceId voice, float volume) = 0;
    virtual void setVoicePitch(VoiceId voice, float pitch) = 0;
    // The listener's volume over everything, 0..1.
    virtual void setMasterVolume(float volume) = 0;
};

}  // namespace apex
