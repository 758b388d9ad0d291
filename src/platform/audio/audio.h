#pragma once
// Sound, as other folders include it.

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"

namespace apex {
// Makes the folder's components known to scene files by their type names.
void registerAudioTypes();
}  // namespace apex
