/*
 * Owns the list of sounding voices and keeps their time itself, so a sound ends by game time
 * whichever backend is in use. Sources start and stop voices at once, while changes to volume,
 * pitch and the listener are picked up in beginFrame. The last values sent are remembered, so the
 * backend hears only about differences.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Settings.h"

namespace apex {

AudioSystem::AudioSystem() : backend_(std::make_unique<SilentAudioBackend>()) {
    if (Settings::has("audio.volume")) AudioListener::setVolume(static_cast<float>(Settings::getFloat("audio.volume")));
}

AudioSystem::~AudioSystem() {
    for (const auto& v : voices_) backend_->stopVoice(v.id);
}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    for (const auto& v : voices_) backend_->stopVoice(v.id);
    backend_ = std::move(backend);
    // Lies outside the 0..1 of the listener's volume, so the next beginFrame is bound to send the
    // master volume to the new backend.
    sentMaster_ = -1.0f;
    for (auto& v : voices_) {
        backend_->startVoice(v.id, *v.clip, ownVolume(v), pitchOf(v), v.loop);
        // Voices keep their ids across the swap, so sources notice nothing, but a held voice has
        // to be paused again after its start.
        if (v.paused || AudioListener::paused()) backend_->pauseVoice(v.id, true);
        v.sentVolume = ownVolume(v);
        v.sentPitch = pitchOf(v);
    }
}

float AudioSystem::ownVolume(const Voice& v) const {
    const AudioSource* s = v.source.get();
    if (!s || s->mute) return 0.0f;
    return std::clamp(s->volume * v.volumeScale, 0.0f, 1.0f);
}

float AudioSystem::pitchOf(const Voice& v) const {
    const AudioSource* s = v.source.get();
    return s ? s->pitch : 1.0f;
}

float AudioSystem::loudness(const Voice& v) const { return ownVolume(v) * AudioListener::volume(); }

VoiceId AudioSystem::start(AudioSource& source, AudioClipRef clip, const float volumeScale, const bool loop,
                           const bool oneShot) {
    Voice v;
    v.id = nextId_++;
    v.clip = std::move(clip);
    v.source = &source;
    v.volumeScale = volumeScale;
    v.loop = loop;
    v.oneShot = oneShot;
    v.sentVolume = ownVolume(v);
    v.sentPitch = pitchOf(v);
    backend_->startVoice(v.id, *v.clip, v.sentVolume, v.sentPitch, loop);
    // beginFrame pauses voices only when the listener's state changes, so one started during a
    // pause must be held here. v.paused stays false, which lets the resume release it.
    if (AudioListener::paused()) backend_->pauseVoice(v.id, true);
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void AudioSystem::stop(const VoiceId id) {
    const auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
    if (it == voices_.end()) return;
    backend_->stopVoice(id);
    voices_.erase(it);
}

void AudioSystem::setPaused(const VoiceId id, const bool paused) {
    for (auto& v : voices_)
        if (v.id == id && v.paused != paused) {
            v.paused = paused;
            // During a listener pause the backend already holds the voice, so only the flag is
            // stored. On resume beginFrame releases just the voices whose flag is clear.
            if (!AudioListener::paused()) backend_->pauseVoice(id, paused);
        }
}

void AudioSystem::stopAll(const AudioSource& source) {
    std::erase_if(voices_, [&](const Voice& v) {
        if (v.source.get() != &source) return false;
        backend_->stopVoice(v.id);
        return true;
    });
}

// The pointer is good only until voices_ next changes, by a start, a stop or a frame.
const AudioSystem::Voice* AudioSystem::voice(const VoiceId id) const {
    for (const auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

int AudioSystem::voiceCount(const AudioSource& source) const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source.get() == &source; }));
}

void AudioSystem::sync(Voice& v) {
    const float volume = ownVolume(v);
    if (volume != v.sentVolume) {
        backend_->setVoiceVolume(v.id, volume);
        v.sentVolume = volume;
    }
    const float pitch = pitchOf(v);
    if (pitch != v.sentPitch) {
        backend_->setVoicePitch(v.id, pitch);
        v.sentPitch = pitch;
    }
}

void AudioSystem::beginFrame() {
    if (const float master = AudioListener::volume(); master != sentMaster_) {
        backend_->setMasterVolume(master);
        sentMaster_ = master;
    }
    const bool paused = AudioListener::paused();
    if (paused != wasPaused_) {
        for (const auto& v : voices_)
            if (!v.paused) backend_->pauseVoice(v.id, paused);
        wasPaused_ = paused;
    }
    // Leaving here freezes every position, and volume or pitch changes wait for the resume.
    if (paused) return;
    const double dt = Time::deltaTime();
    std::erase_if(voices_, [&](Voice& v) {
        if (!v.source) {  // its source went away without saying so
            backend_->stopVoice(v.id);
            return true;
        }
        // Comes before the pause check so that a paused voice still receives new volume and pitch.
        sync(v);
        if (v.paused) return false;
        // Pitch scales the clip's time: a 0.02 s frame at pitch 1.5 moves it 0.03 s. The absolute
        // value makes a negative pitch count forward too, so the voice still reaches its end.
        v.position += dt * std::fabs(pitchOf(v));
        const double length = v.clip->length;
        if (v.loop) {
            // Keeps the overshoot: 1.25 s into a 1.2 s clip becomes 0.05 s. A length of 0 is left
            // out because fmod by zero gives NaN.
            if (length > 0.0) v.position = std::fmod(v.position, length);
            return false;
        }
        // The small margin stops rounding in the summed frame times from keeping a finished voice
        // for another frame.
        if (v.position + 1e-6 < length) return false;
        backend_->stopVoice(v.id);
        return true;
    });
}

}  // namespace apex
