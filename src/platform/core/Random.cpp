#include "platform/core/Random.h"

namespace apex {
namespace {

// xoshiro256** state, filled from the seed by splitmix64.
struct State {
    std::uint64_t s[4];
};

void fill(State& st, std::uint64_t x) {
    for (auto& v : st.s) {
        x += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = x;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        v = z ^ (z >> 31);
    }
}

State& state() {
    static State st = [] {
        State init{};
        fill(init, 0);
        return init;
    }();
    return st;
}

std::uint64_t rotl(const std::uint64_t x, const int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::seed(const std::uint64_t seed) { fill(state(), seed); }

std::uint64_t Random::nextBits() {
    auto& s = state().s;
    const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

int Random::range(const int min, const int max) {
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Lemire's multiply-shift keeps the draw uniform without a modulo bias worth noticing.
    const std::uint64_t r = (nextBits() >> 32) * span >> 32;
    return static_cast<int>(min + static_cast<std::int64_t>(r));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come up.
    return static_cast<float>(nextBits() >> 40) / 16777215.0f;
}

float Random::range(const float min, const float max) { return min + (max - min) * value(); }

}  // namespace apex
