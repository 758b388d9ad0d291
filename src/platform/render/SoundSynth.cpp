#include "platform/render/SoundSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace apex {
namespace {

constexpr float kPi = 3.14159265f;

struct Noise {
    std::uint32_t s;
    float next() {
        s = 1664525u * s + 1013904223u;
        return static_cast<float>(s >> 8) / 8388608.0f - 1.0f;  // -1..1
    }
};

std::int16_t toSample(const float v) { return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32000.0f)); }

// Attack-decay envelope: rises over `attack` seconds, then dies away at `decay` per second.
float envelope(const float t, const float attack, const float decay) {
    return t < attack ? t / attack : std::exp(-(t - attack) * decay);
}

// The ambient loops are made a little longer than asked, and that extra tail is faded in
// over their first samples, so the loop runs on past its end without a click.
constexpr float kLoopOverlap = 0.5f;

// Adds one short tone from `at` seconds on: its pitch (Hz) and its loudness follow the two
// shapes, given u from 0 to 1 across its length.
template <class Pitch, class Loudness>
void addTone(std::vector<float>& out, const float sr, const float at, const float length, const Pitch pitch,
             const Loudness loudness) {
    const auto first = static_cast<std::size_t>(at * sr);
    const auto count = static_cast<std::size_t>(length * sr);
    float phase = 0.0f;
    for (std::size_t k = 0; k < count && first + k < out.size(); ++k) {
        const float u = static_cast<float>(k) / static_cast<float>(count);
        phase += 2 * kPi * pitch(u) / sr;
        out[first + k] += std::sin(phase) * loudness(u);
    }
}

// Birdsong: now and then a bird calls a phrase of a few quick whistled notes, each
// sweeping in pitch with a trill; leaves rustle faintly under it.
void addBirdsong(std::vector<float>& out, const float sr, Noise& noise) {
    const float seconds = static_cast<float>(out.size()) / sr;
    float rustle = 0.0f, lowRustle = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float w = noise.next();
        rustle += (w - rustle) * 0.5f;
        lowRustle += (rustle - lowRustle) * 0.05f;
        const float t = static_cast<float>(i) / sr;
        out[i] += (rustle - lowRustle) * 0.05f * (0.6f + 0.4f * std::sin(2 * kPi * 0.7f * t));
    }
    auto unit = [&] { return 0.5f + 0.5f * noise.next(); };  // 0..1
    float at = 0.1f + 0.5f * unit();
    while (at < seconds) {
        const float pitch = 2200.0f + 2200.0f * unit();
        const float sweep = (unit() - 0.4f) * 0.9f;  // most calls rise, a few fall
        const int notes = 2 + static_cast<int>(unit() * 4.0f);
        const float loud = 0.12f + 0.16f * unit();
        for (int n = 0; n < notes && at < seconds; ++n) {
            const float length = 0.05f + 0.08f * unit();
            addTone(
                out, sr, at, length,
                [&](const float u) { return pitch * (1.0f + sweep * u) * (1.0f + 0.04f * std::sin(2 * kPi * 38.0f * u * length)); },
                [&](const float u) { return std::sin(kPi * u) * std::sin(kPi * u) * loud; });
            at += length + 0.02f + 0.05f * unit();
        }
        at += 0.3f + 1.3f * unit();
    }
}

// Running water: a low rush of noise that swells and ebbs, with small bubbles popping
// all through it, each a quick rising blip.
void addWater(std::vector<float>& out, const float sr, Noise& noise) {
    float a = 0.0f, b = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / sr;
        const float w = noise.next();
        a += (w - a) * 0.25f;
        b += (a - b) * 0.04f;
        const float swell = 0.75f + 0.15f * std::sin(2 * kPi * 0.5f * t) + 0.1f * std::sin(2 * kPi * 1.3f * t + 1.0f);
        out[i] += (a - b) * 0.55f * swell + b * 0.9f;
    }
    const float seconds = static_cast<float>(out.size()) / sr;
    auto unit = [&] { return 0.5f + 0.5f * noise.next(); };
    for (float at = 0.0f; at < seconds; at += 0.01f + 0.06f * unit()) {
        const float pitch = 450.0f + 900.0f * unit();
        const float length = 0.02f + 0.04f * unit();
        const float loud = 0.03f + 0.07f * unit();
        addTone(
            out, sr, at, length, [&](const float u) { return pitch * (1.0f + 1.5f * u); },
            [&](const float u) { return std::exp(-4.0f * u) * std::min(1.0f, u * 20.0f) * loud; });
    }
}

// Wind over open ground: noise through a soft filter that opens in the gusts and closes
// in the lulls, so it whooshes louder and brighter, then dies down. The gusts repeat
// with the loop.
void addWind(std::vector<float>& out, const float sr, const float loopSeconds, Noise& noise) {
    float low = 0.0f, lower = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / sr;
        const float gust = 0.55f + 0.25f * std::sin(2 * kPi * 2.0f * t / loopSeconds) +
                           0.2f * std::sin(2 * kPi * 3.0f * t / loopSeconds + 1.0f);
        const float w = noise.next();
        low += (w - low) * (0.01f + 0.05f * gust);
        lower += (low - lower) * 0.3f;
        out[i] += lower * 3.5f * gust;
    }
}

SynthSound ambientLoop(const SoundKind kind, float seconds, const std::uint32_t seed) {
    seconds = std::clamp(seconds > 0.0f ? seconds : 6.0f, 1.0f, 8.0f);
    SynthSound out;
    const float sr = static_cast<float>(out.sampleRate);
    const auto loop = static_cast<std::size_t>(seconds * sr);
    const auto overlap = static_cast<std::size_t>(kLoopOverlap * sr);
    std::vector<float> raw(loop + overlap, 0.0f);
    Noise noise{seed * 2654435761u + 17u};
    if (kind == SoundKind::Birds) addBirdsong(raw, sr, noise);
    else if (kind == SoundKind::Water) addWater(raw, sr, noise);
    else addWind(raw, sr, seconds, noise);
    for (std::size_t i = 0; i < overlap; ++i) {
        const float fadeIn = static_cast<float>(i) / static_cast<float>(overlap);
        raw[i] = raw[i] * fadeIn + raw[loop + i] * (1.0f - fadeIn);
    }
    out.samples.resize(loop);
    for (std::size_t i = 0; i < loop; ++i) out.samples[i] = toSample(raw[i]);
    return out;
}

}  // namespace

bool isAmbient(const SoundKind kind) {
    return kind == SoundKind::Birds || kind == SoundKind::Water || kind == SoundKind::Wind;
}

SynthSound synthesize(const SoundKind kind, float seconds, const std::uint32_t seed) {
    if (isAmbient(kind)) return ambientLoop(kind, seconds, seed);
    static const float defaults[] = {0.04f, 0.18f, 1.6f, 0.22f, 0.35f, 0.18f, 1.1f, 0.06f, 0.12f};
    if (seconds <= 0.0f) seconds = defaults[static_cast<int>(kind)];
    seconds = std::clamp(seconds, 0.02f, 4.0f);
    SynthSound out;
    const int n = static_cast<int>(seconds * static_cast<float>(out.sampleRate));
    out.samples.resize(static_cast<std::size_t>(n));
    Noise noise{seed * 2654435761u + 17u};
    float low = 0.0f, band = 0.0f;  // filter state for thuds and rustles
    const float sr = static_cast<float>(out.sampleRate);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / sr;
        const float w = noise.next();
        float v = 0.0f;
        switch (kind) {
            case SoundKind::Tick:  // a key: a click of bright noise
                v = w * envelope(t, 0.001f, 120.0f) * 0.6f;
                break;
            case SoundKind::Hit: {  // a blow: a low thump under a noisy smack
                low += (w - low) * 0.08f;
                v = (std::sin(2 * kPi * (90.0f - 40.0f * t) * t) * 0.8f + low * 2.5f) * envelope(t, 0.002f, 18.0f);
                break;
            }
            case SoundKind::TreeFall: {  // creak, rush, then the crash on the ground
                low += (w - low) * 0.02f;
                const float creak = std::sin(2 * kPi * (140.0f + 30.0f * std::sin(9.0f * t)) * t) * (t < 0.5f ? 0.3f : 0.0f);
                const float rush = low * 3.0f * std::min(1.0f, t / 0.9f) * (t < 1.0f ? 1.0f : 0.0f);
                const float crash = t > 1.0f ? (low * 5.0f + std::sin(2 * kPi * 55.0f * t)) * envelope(t - 1.0f, 0.005f, 6.0f) : 0.0f;
                v = (creak + rush + crash) * 0.7f;
                break;
            }
            case SoundKind::Wood:  // a knock: two damped wooden modes
                v = (std::sin(2 * kPi * 310.0f * t) + 0.6f * std::sin(2 * kPi * 720.0f * t) + 0.3f * w) *
                    envelope(t, 0.001f, 28.0f) * 0.5f;
                break;
            case SoundKind::Metal:  // a clang: inharmonic ringing partials
                v = (std::sin(2 * kPi * 523.0f * t) + 0.7f * std::sin(2 * kPi * 1371.0f * t) +
                     0.5f * std::sin(2 * kPi * 2293.0f * t)) *
                    envelope(t, 0.001f, 9.0f) * 0.35f;
                break;
            case SoundKind::Grass: {  // a step in grass: a rustle of filtered noise
                band += (w - band) * 0.35f;
                v = (w - band) * envelope(t, 0.02f, 20.0f) * 0.8f;
                break;
            }
            case SoundKind::Roar: {  // a growl: a low buzzy voice wavering in pitch, with breath
                const float f = 85.0f + 25.0f * std::sin(2 * kPi * 3.0f * t) + 15.0f * std::sin(2 * kPi * 0.7f * t);
                const float phase = std::fmod(f * t, 1.0f);
                low += (w - low) * 0.15f;
                const float rise = std::min(1.0f, t / 0.15f), fall = std::min(1.0f, (seconds - t) / 0.35f);
                v = ((phase * 2.0f - 1.0f) * 0.6f + low * 1.2f) * rise * fall * 0.8f;
                break;
            }
            case SoundKind::Click:  // a menu button: a short bright blip
                v = std::sin(2 * kPi * 1800.0f * t) * envelope(t, 0.001f, 70.0f) * 0.5f;
                break;
            case SoundKind::Blip:
            default:
                v = std::sin(2 * kPi * 660.0f * t) * envelope(t, 0.005f, 25.0f) * 0.4f;
                break;
        }
        // Fade the last few milliseconds so no sound ends with a click.
        const float tail = std::min(1.0f, (seconds - t) / 0.005f);
        out.samples[static_cast<std::size_t>(i)] = toSample(v * tail);
    }
    return out;
}

SoundKind kindForName(const std::string_view clipName) {
    std::string n(clipName);
    for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto has = [&](const char* word) { return n.find(word) != std::string::npos; };
    if (has("bird") || has("song")) return SoundKind::Birds;
    if (has("water") || has("river") || has("stream")) return SoundKind::Water;
    if (has("wind") || has("breeze")) return SoundKind::Wind;
    if (has("type") || has("typing") || has("tick") || has("key")) return SoundKind::Tick;
    if (has("tree") || has("fall")) return SoundKind::TreeFall;
    if (has("wood")) return SoundKind::Wood;
    if (has("metal") || has("iron") || has("sword")) return SoundKind::Metal;
    if (has("grass") || has("step") || has("foot")) return SoundKind::Grass;
    if (has("roar") || has("voice") || has("growl") || has("howl") || has("die") || has("death")) return SoundKind::Roar;
    if (has("click") || has("btn") || has("button") || has("menu") || has("ui")) return SoundKind::Click;
    if (has("hit") || has("hurt") || has("attack") || has("punch") || has("bite")) return SoundKind::Hit;
    return SoundKind::Blip;
}

SynthSound synthesizeFor(const std::string_view clipName, const float seconds) {
    std::uint32_t seed = 5381;
    for (const char c : clipName) seed = seed * 33u + static_cast<unsigned char>(c);
    SynthSound s = synthesize(kindForName(clipName), seconds, seed);
    s.name = std::string(clipName);
    return s;
}

std::vector<SynthSound> standardSounds() {
    const std::pair<const char*, SoundKind> table[] = {
        {"typing", SoundKind::Tick}, {"hit", SoundKind::Hit},     {"hit2", SoundKind::Hit},
        {"treeFall", SoundKind::TreeFall}, {"wood", SoundKind::Wood}, {"metal", SoundKind::Metal},
        {"grass", SoundKind::Grass}, {"roar", SoundKind::Roar},   {"roar2", SoundKind::Roar},
        {"menuClick", SoundKind::Click}, {"birds", SoundKind::Birds}, {"water", SoundKind::Water},
        {"wind", SoundKind::Wind},
    };
    std::vector<SynthSound> out;
    std::uint32_t seed = 1;
    for (const auto& [name, kind] : table) {
        SynthSound s = synthesize(kind, 0.0f, seed++);
        s.name = name;
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace apex
