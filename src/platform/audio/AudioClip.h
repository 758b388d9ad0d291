#pragma once
// A sound: its name and length, and the decoded samples when a real backend has them.

#include <cstddef>
#include <memory>
#include <string>

namespace apex {

struct AudioClip {
    std::string name;
    float length = 0.0f;  // seconds at pitch 1
    // Filled by whoever decoded the sound; the silent backend needs none of it.
    std::shared_ptr<const void> samples;
    int sampleRate = 0;
    int channels = 0;
    std::size_t frames = 0;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace apex
