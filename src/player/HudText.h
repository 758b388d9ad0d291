#pragma once
// How the HUD prints its numbers: plain decimal, no thousands separators.

#include <charconv>
#include <string>

namespace apex::player {

// A real number in its shortest form: 87 for a whole value, 12.5 otherwise.
inline std::string shortestDecimal(const float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// How full a bar is; a pool whose maximum is 0 or less shows an empty bar.
inline float barShare(const float value, const int maximum) {
    return maximum > 0 ? value / static_cast<float>(maximum) : 0.0f;
}

}  // namespace apex::player
