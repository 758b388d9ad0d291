/*
 * Keeps one process-wide map from names to shared clips, which every function here reaches through
 * the same accessor.
 */
#include "platform/audio/AudioLibrary.h"

#include <map>

namespace apex {
namespace {

// Built on first call, so it is ready whenever it's needed. The transparent comparator lets get
// search by string_view without building a string.
std::map<std::string, AudioClipRef, std::less<>>& clips() {
    static std::map<std::string, AudioClipRef, std::less<>> c;
    return c;
}

}  // namespace

AudioClipRef AudioLibrary::add(AudioClip clip) {
    auto ref = std::make_shared<const AudioClip>(std::move(clip));
    // Holders of a replaced clip keep the old one alive through their own reference.
    clips()[ref->name] = ref;
    return ref;
}

AudioClipRef AudioLibrary::add(std::string name, const float length) {
    AudioClip c;
    c.name = std::move(name);
    c.length = length;
    return add(std::move(c));
}

AudioClipRef AudioLibrary::get(const std::string_view name) {
    const auto it = clips().find(name);
    return it == clips().end() ? nullptr : it->second;
}

std::vector<std::string> AudioLibrary::names() {
    std::vector<std::string> out;
    for (const auto& [name, clip] : clips()) out.push_back(name);
    return out;
}

void AudioLibrary::clear() { clips().clear(); }

}  // namespace apex
