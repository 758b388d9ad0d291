/*
 * Draws numbers from a 256-bit state that seed fills and nextBits advances. The range and value
 * functions take a forced value first, if one is queued, and otherwise map fresh bits to their
 * range.
 */
#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>

namespace apex {
namespace {

// k must be 1 to 63, as shifting a 64-bit value by 64 is undefined.
std::uint64_t rotl(const std::uint64_t x, const int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

// xoshiro256** state, filled from the seed by splitmix64.
void RandomStream::seed(std::uint64_t x) {
    for (auto& v : s_) {
        // x moves on for every word, so even seed 0 avoids the all-zero state, which would yield
        // zeros for ever.
        x += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = x;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        v = z ^ (z >> 31);
    }
}

std::uint64_t RandomStream::nextBits() {
    auto& s = s_;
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

bool RandomStream::takeForced(double& out) {
    if (forced_.empty()) return false;
    out = forced_.front();
    forced_.pop_front();
    return true;
}

int RandomStream::range(const int min, const int max) {
    // An empty range returns before touching the forced queue or the generator.
    if (max <= min) return min;
    if (double f; takeForced(f)) return static_cast<int>(std::clamp(std::floor(f), double(min), double(max) - 1.0));
    // Widened first, so max - min cannot overflow an int. For range(2, 5) the span is 3; upper
    // bits of 2^31 give 2^31 * 3 >> 32 = 1, so the result is 3.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Lemire's multiply-shift keeps the draw uniform without a modulo bias worth noticing.
    const std::uint64_t r = (nextBits() >> 32) * span >> 32;
    return static_cast<int>(min + static_cast<std::int64_t>(r));
}

float RandomStream::value() {
    if (double f; takeForced(f)) return static_cast<float>(std::clamp(f, 0.0, 1.0));
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come up.
    return static_cast<float>(nextBits() >> 40) / 16777215.0f;
}

float RandomStream::range(const float min, const float max) {
    // clamp needs its bounds in order, and min may exceed max here.
    if (double f; takeForced(f)) return std::clamp(static_cast<float>(f), std::min(min, max), std::max(min, max));
    return min + (max - min) * value();
}

RandomStream& Random::gameplay() {
    static RandomStream stream(0);
    return stream;
}

RandomStream& Random::scatter() {
    static RandomStream stream(1);
    return stream;
}

RandomStream& Random::adverts() {
    static RandomStream stream(2);
    return stream;
}

}  // namespace apex
