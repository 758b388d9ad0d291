/*
 * Turns calls on a source into voices of the audio system. The source keeps only the id of its
 * main voice, with 0 for none, and asks the system for that voice's state each time. One-shots
 * leave no id behind, so they can be stopped only together, through stopAll.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace apex {
namespace {

AudioSystem& audio() { return Engine::current().system<AudioSystem>(); }

}  // namespace

void AudioSource::play() {
    if (!clip) return;
    if (!isLive()) {
        logDebug("The sound source on " + gameObject().name() + " is switched off or hidden; '" + clip->name +
                 "' was not played.");
        return;
    }
    AudioSystem& a = audio();
    // The id may belong to a voice that has already run out; stop ignores ids it doesn't find.
    if (main_.id) a.stop(main_.id);
    main_.id = a.start(*this, clip, 1.0f, loop, false);
    played_.add(clip->name);
}

void AudioSource::stop() {
    if (!main_.id) return;
    audio().stop(main_.id);
    main_.id = 0;
}

void AudioSource::pause() {
    if (main_.id) audio().setPaused(main_.id, true);
}

void AudioSource::unPause() {
    if (main_.id) audio().setPaused(main_.id, false);
}

// main_ is left alone, so the shot sounds over the clip, and the isPlaying answer doesn't change.
void AudioSource::playOneShot(const AudioClipRef& shot, const float volumeScale) {
    if (!shot || !isLive()) return;
    audio().start(*this, shot, volumeScale, false, true);
    played_.add(shot->name);
}

// The total is kept beside the per-name counts so that an empty name is answered without summing
// the map.
void AudioSource::PlayCount::add(const std::string& clip) {
    ++byClip[clip];
    ++total;
}

int AudioSource::soundsPlayed(const std::string_view clipName) const {
    if (clipName.empty()) return played_.total;
    const auto it = played_.byClip.find(clipName);
    return it == played_.byClip.end() ? 0 : it->second;
}

bool AudioSource::isPlaying() const {
    // Asking is allowed with no engine, and then the answer is false.
    if (!main_.id || !Engine::exists()) return false;
    const AudioSystem::Voice* v = Engine::current().system<AudioSystem>().voice(main_.id);
    // A voice that has finished is gone from the system while main_.id still holds its id, so a
    // null result means it ended.
    return v && !v->paused;
}

float AudioSource::time() const {
    if (!main_.id || !Engine::exists()) return 0.0f;
    const AudioSystem::Voice* v = Engine::current().system<AudioSystem>().voice(main_.id);
    return v ? static_cast<float>(v->position) : 0.0f;
}

int AudioSource::voiceCount() const {
    return Engine::exists() ? Engine::current().system<AudioSystem>().voiceCount(*this) : 0;
}

void AudioSource::onEnable() {
    // Nothing remembers an earlier start, so each enable plays the clip from its beginning again.
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    // findSystem is used so that a missing audio system is simply skipped. stopAll takes the
    // one-shots too, which main_ knows nothing about.
    if (AudioSystem* a = Engine::current().findSystem<AudioSystem>()) a->stopAll(*this);
    main_.id = 0;
}

void AudioSource::onDestroy() {
    if (AudioSystem* a = Engine::current().findSystem<AudioSystem>()) a->stopAll(*this);
    main_.id = 0;
}

}  // namespace apex
