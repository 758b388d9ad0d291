/*
 * Mirrors voice commands into a map keyed by voice id. Starting a voice writes an entry and raises
 * the counters; later changes touch only entries still present, so a command for a stopped voice
 * does nothing.
 */
#include "platform/audio/SilentAudioBackend.h"

namespace apex {

void SilentAudioBackend::startVoice(const VoiceId voice, const AudioClip& clip, const float volume, const float pitch,
                                    const bool loop) {
    // Starting under an id already present replaces its entry, unpaused, and still counts as a
    // start.
    voices_[voice] = {clip.name, volume, pitch, loop, false};
    ++started_;
    ++startedByClip_[clip.name];
}

void SilentAudioBackend::stopVoice(const VoiceId voice) { voices_.erase(voice); }

void SilentAudioBackend::pauseVoice(const VoiceId voice, const bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void SilentAudioBackend::setVoiceVolume(const VoiceId voice, const float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void SilentAudioBackend::setVoicePitch(const VoiceId voice, const float pitch) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.pitch = pitch;
}

}  // namespace apex
