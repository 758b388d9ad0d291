#pragma once
// The game's sounds by name: scenes register them as they are built, components look
// them up ("WoodSound", "hurtVoice").

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace apex {

class AudioLibrary {
public:
    // Replaces a clip of the same name.
    static AudioClipRef add(AudioClip clip);
    static AudioClipRef add(std::string name, float length);
    // nullptr when there is no such sound.
    static AudioClipRef get(std::string_view name);
    static std::vector<std::string> names();
    static void clear();
};

}  // namespace apex
