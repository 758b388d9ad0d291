#include "platform/render/MixerAudio.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/AudioLibrary.h"
#include "platform/core/Log.h"
#include "platform/render/SdlPart.h"
#include "platform/render/SoundSynth.h"

namespace apex {
namespace {

constexpr int kChannels = 48;  // enough for a fight: every hit, roar and footstep at once

// Which voice holds each channel now: a channel that finished and was handed to a new
// voice must not be stopped on behalf of the old one. The mixer's thread clears entries.
std::atomic<VoiceId> gOwners[kChannels];

void channelDone(const int channel) {
    if (channel >= 0 && channel < kChannels) gOwners[channel].store(0);
}

VoiceId ownerOf(const int channel) { return channel >= 0 && channel < kChannels ? gOwners[channel].load() : 0; }

void setOwner(const int channel, const VoiceId voice) {
    if (channel >= 0 && channel < kChannels) gOwners[channel].store(voice);
}

// Reads a clip's samples as mono floats (16-bit integer samples, interleaved channels).
std::vector<float> monoOf(const AudioClip& clip) {
    std::vector<float> out;
    if (!clip.samples || clip.frames == 0 || clip.channels <= 0) return out;
    const auto* s = static_cast<const std::int16_t*>(clip.samples.get());
    out.resize(clip.frames);
    for (std::size_t f = 0; f < clip.frames; ++f) {
        float sum = 0.0f;
        for (int c = 0; c < clip.channels; ++c) sum += s[f * static_cast<std::size_t>(clip.channels) + static_cast<std::size_t>(c)];
        out[f] = sum / (32768.0f * static_cast<float>(clip.channels));
    }
    return out;
}

// A machine with no sound card and no sound server (servers, containers, CI): asking the
// sound library would only print its own complaints before failing.
bool noSoundAnywhere() {
    if (std::getenv("SDL_AUDIODRIVER")) return false;
    if (std::filesystem::exists("/dev/snd")) return false;
    if (std::getenv("PULSE_SERVER")) return false;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"))
        if (std::filesystem::exists(std::string(run) + "/pulse/native") || std::filesystem::exists(std::string(run) + "/pipewire-0"))
            return false;
    return true;
}

}  // namespace

std::unique_ptr<MixerDevice> MixerDevice::open() {
    if (noSoundAnywhere()) {
        logDebug("No sound device (no sound card and no sound server here): the game plays without sound.");
        return nullptr;
    }
    // The game plays made sounds, never music files: leave the music synthesizers unloaded.
    for (const char* hint : {"SDL_MIXER_DISABLE_FLUIDSYNTH", "SDL_MIXER_DISABLE_TIMIDITY", "SDL_MIXER_DISABLE_NATIVEMIDI"})
        SDL_SetHint(hint, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logDebug(std::string("No sound device (") + SDL_GetError() + "): the game plays without sound.");
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        logDebug(std::string("No sound device (") + Mix_GetError() + "): the game plays without sound.");
        stopSdlPart(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto device = std::unique_ptr<MixerDevice>(new MixerDevice());
    Uint16 format = 0;
    Mix_QuerySpec(&device->frequency_, &format, &device->channels_);
    Mix_AllocateChannels(kChannels);
    for (auto& o : gOwners) o.store(0);
    Mix_ChannelFinished(&channelDone);
    return device;
}

MixerDevice::~MixerDevice() {
    Mix_HaltChannel(-1);
    Mix_ChannelFinished(nullptr);
    for (auto& [key, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    stopSdlPart(SDL_INIT_AUDIO);
}

void MixerDevice::pauseAll(const bool paused) {
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

void MixerDevice::registerStandardClips() {
    for (SynthSound& s : standardSounds()) {
        if (AudioLibrary::get(s.name)) continue;
        AudioClip clip;
        clip.name = s.name;
        clip.length = s.seconds();
        clip.sampleRate = s.sampleRate;
        clip.channels = 1;
        clip.frames = s.samples.size();
        auto samples = std::make_shared<std::vector<std::int16_t>>(std::move(s.samples));
        clip.samples = std::shared_ptr<const void>(samples, samples->data());
        AudioLibrary::add(std::move(clip));
    }
}

Mix_Chunk* MixerDevice::chunkFor(const AudioClip& clip, const float pitch) {
    // Pitch is baked in by resampling, in steps of 5 %, and kept for the next time.
    const int step = static_cast<int>(std::lround(std::clamp(std::abs(pitch), 0.25f, 4.0f) * 20.0f));
    const Key key{&clip, step};
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
    std::vector<float> mono = monoOf(clip);
    int rate = clip.sampleRate;
    if (mono.empty()) {
        const SynthSound s = synthesizeFor(clip.name, clip.length);
        mono.resize(s.samples.size());
        for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = s.samples[i] / 32768.0f;
        rate = s.sampleRate;
    }
    if (rate <= 0 || mono.empty()) return nullptr;
    // Resample to the device rate and pitch, duplicate to every device channel.
    const double ratio = static_cast<double>(rate) * (step / 20.0) / static_cast<double>(frequency_);
    const auto frames = static_cast<std::size_t>(static_cast<double>(mono.size()) / ratio);
    const std::size_t bytes = frames * static_cast<std::size_t>(channels_) * sizeof(std::int16_t);
    auto* buffer = static_cast<std::int16_t*>(SDL_malloc(bytes));
    if (!buffer) return nullptr;
    for (std::size_t f = 0; f < frames; ++f) {
        const double at = static_cast<double>(f) * ratio;
        const auto i = static_cast<std::size_t>(at);
        const float frac = static_cast<float>(at - static_cast<double>(i));
        const float a = mono[std::min(i, mono.size() - 1)], b = mono[std::min(i + 1, mono.size() - 1)];
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(a + (b - a) * frac, -1.0f, 1.0f) * 32767.0f));
        for (int c = 0; c < channels_; ++c) buffer[f * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(c)] = v;
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(buffer), static_cast<Uint32>(bytes));
    if (!chunk) {
        SDL_free(buffer);
        return nullptr;
    }
    chunk->allocated = 1;  // the mixer frees the buffer with the chunk
    chunks_.emplace(key, chunk);
    return chunk;
}

MixerAudioBackend::MixerAudioBackend(MixerDevice& device) : device_(device) {}

MixerAudioBackend::~MixerAudioBackend() {
    for (const auto& [voice, p] : voices_)
        if (channelOf(voice) >= 0) Mix_HaltChannel(p.channel);
}

int MixerAudioBackend::channelOf(const VoiceId voice) const {
    const auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.channel < 0) return -1;
    return ownerOf(it->second.channel) == voice ? it->second.channel : -1;
}

void MixerAudioBackend::applyVolume(const int channel, const float volume) const {
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume * master_, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void MixerAudioBackend::startVoice(const VoiceId voice, const AudioClip& clip, const float volume, const float pitch,
                                   const bool loop) {
    Mix_Chunk* chunk = device_.chunkFor(clip, pitch);
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return;  // every channel busy: this one-shot is dropped
    setOwner(channel, voice);
    applyVolume(channel, volume);
    // Old voices whose channel was taken over are forgotten.
    std::erase_if(voices_, [&](const auto& v) { return v.second.channel == channel; });
    voices_[voice] = {channel, volume};
}

void MixerAudioBackend::stopVoice(const VoiceId voice) {
    if (const int c = channelOf(voice); c >= 0) Mix_HaltChannel(c);
    voices_.erase(voice);
}

void MixerAudioBackend::pauseVoice(const VoiceId voice, const bool paused) {
    if (const int c = channelOf(voice); c >= 0) {
        if (paused) Mix_Pause(c);
        else Mix_Resume(c);
    }
}

void MixerAudioBackend::setVoiceVolume(const VoiceId voice, const float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = volume;
    if (const int c = channelOf(voice); c >= 0) applyVolume(c, volume);
}

void MixerAudioBackend::setVoicePitch(VoiceId, float) {
    // A playing chunk keeps its pitch; the next start of the clip uses the new one.
}

void MixerAudioBackend::setMasterVolume(const float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    for (const auto& [voice, p] : voices_)
        if (channelOf(voice) >= 0) applyVolume(p.channel, p.volume);
}

}  // namespace apex
