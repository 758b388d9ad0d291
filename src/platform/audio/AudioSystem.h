#pragma once
// Keeps the time of every sounding voice and drives the backend. As each frame begins,
// voices move on by the frame's game time (times their pitch); those past their clip's
// end stop. Volumes changed on a source, and the listener's volume, reach the backend
// in the same step.

#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace apex {

class AudioSource;

class AudioSystem final : public EngineSystem {
public:
    struct Voice {
        VoiceId id = 0;
        AudioClipRef clip;
        Handle<AudioSource> source;
        float volumeScale = 1.0f;
        bool loop = false;
        bool oneShot = false;
        bool paused = false;
        double position = 0.0;  // seconds into the clip
        float sentVolume = -1.0f;
        float sentPitch = -1.0f;
    };

    // Starts with the silent backend; "audio.volume" from the settings sets the listener.
    AudioSystem();
    ~AudioSystem() override;

    // Voices already sounding carry on in the new backend.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    VoiceId start(AudioSource& source, AudioClipRef clip, float volumeScale, bool loop, bool oneShot);
    void stop(VoiceId voice);
    void setPaused(VoiceId voice, bool paused);
    void stopAll(const AudioSource& source);
    const Voice* voice(VoiceId id) const;
    int voiceCount() const { return static_cast<int>(voices_.size()); }
    int voiceCount(const AudioSource& source) const;
    const std::vector<Voice>& voices() const { return voices_; }
    // What a voice sounds like in the end: its own volume times the listener's.
    float loudness(const Voice& voice) const;

    void beginFrame() override;

private:
    float ownVolume(const Voice& v) const;
    float pitchOf(const Voice& v) const;
    void sync(Voice& v);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    float sentMaster_ = -1.0f;
    bool wasPaused_ = false;
};

}  // namespace apex
