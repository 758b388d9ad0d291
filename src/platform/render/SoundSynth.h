#pragma once
// The game's sounds, made at start-up from a few lines of arithmetic rather than
// recordings: typing ticks, hits, a falling tree, wood, metal and grass footfalls, roars
// and menu clicks, and the world's ambient loops (birdsong, running water, wind), which
// join end to start without a seam. 16-bit mono at 22050 Hz.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace apex {

struct SynthSound {
    std::string name;
    int sampleRate = 22050;
    std::vector<std::int16_t> samples;
    float seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
};

enum class SoundKind { Tick, Hit, TreeFall, Wood, Metal, Grass, Roar, Click, Blip, Birds, Water, Wind };

// The ambient kinds loop: their last sample leads into their first.
bool isAmbient(SoundKind kind);

SynthSound synthesize(SoundKind kind, float seconds = 0.0f, std::uint32_t seed = 1);
// A sound for a clip known only by name ("WoodSound", "hurtVoice", "btnClick"), of about
// the clip's length: the name's words pick the kind.
SynthSound synthesizeFor(std::string_view clipName, float seconds);
SoundKind kindForName(std::string_view clipName);
// The clips every scene can count on: "typing", "hit", "hit2", "treeFall", "wood",
// "metal", "grass", "roar", "roar2", "menuClick", and the loops "birds", "water", "wind".
std::vector<SynthSound> standardSounds();

}  // namespace apex
