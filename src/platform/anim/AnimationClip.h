#pragma once
// A clip of legacy animation: its name (also its state's name), length and how it ends.

#include <string>

namespace apex {

enum class WrapMode {
    Default,        // the Animation component's own wrap mode
    Once,           // stops at the end and rewinds
    Loop,
    PingPong,       // forwards, backwards, forwards...
    ClampForever,   // holds the last pose and keeps playing
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;
    WrapMode wrapMode = WrapMode::Default;

    bool empty() const { return name.empty(); }
};

}  // namespace apex
