#pragma once
// The ears of the game: one global volume over every sound (the settings' volume slider)
// and a pause that holds every voice where it is. It sits on the main camera.

#include "platform/core/Component.h"

namespace apex {

class AudioListener final : public Component {
public:
    static float volume();
    // Kept within 0..1.
    static void setVolume(float volume);
    static bool paused();
    static void setPaused(bool paused);
};

}  // namespace apex
