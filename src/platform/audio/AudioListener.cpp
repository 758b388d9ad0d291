/*
 * Holds the global volume and pause as plain shared values; the audio system reads them and passes
 * changes on.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

namespace apex {
namespace {

float gVolume = 1.0f;
bool gPaused = false;

}  // namespace

float AudioListener::volume() { return gVolume; }
// NaN is caught first because clamp would let it through.
void AudioListener::setVolume(const float volume) { gVolume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }
bool AudioListener::paused() { return gPaused; }
void AudioListener::setPaused(const bool paused) { gPaused = paused; }

}  // namespace apex
