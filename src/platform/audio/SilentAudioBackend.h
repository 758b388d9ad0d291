#pragma once
// The backend of headless runs and of machines without sound: plays nothing, and keeps
// what a real one would be playing so tests can see it.

#include <map>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace apex {

class SilentAudioBackend final : public AudioBackend {
public:
    struct Voice {
        std::string clip;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
    };

    void startVoice(VoiceId voice, const AudioClip& clip, float volume, float pitch, bool loop) override;
    void stopVoice(VoiceId voice) override;
    void pauseVoice(VoiceId voice, bool paused) override;
    void setVoiceVolume(VoiceId voice, float volume) override;
    void setVoicePitch(VoiceId voice, float pitch) override;
    void setMasterVolume(float volume) override { masterVolume_ = volume; }

    const std::map<VoiceId, Voice>& voices() const { return voices_; }
    float masterVolume() const { return masterVolume_; }
    int started() const { return started_; }
    // Voices started with this clip, over the backend's life.
    int started(const std::string& clip) const {
        const auto it = startedByClip_.find(clip);
        return it == startedByClip_.end() ? 0 : it->second;
    }

private:
    std::map<VoiceId, Voice> voices_;
    float masterVolume_ = 1.0f;
    int started_ = 0;
    std::map<std::string, int> startedByClip_;
};

}  // namespace apex
