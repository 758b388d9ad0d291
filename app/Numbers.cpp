/*
 * Converts typed text with std::from_chars, which ignores the locale and reports where it stopped,
 * so trailing junk is noticed. Durations become frame counts under the caller's cap. Failure is
 * nullopt throughout.
 */
#include "Numbers.h"

#include <charconv>
#include <cmath>
#include <string>

namespace apex::app {

std::optional<double> readFinite(const std::string_view text) {
    if (text.empty() || text.size() > 64) return std::nullopt;
    double value = 0;
    const char* begin = text.data();
    if (*begin == '+') ++begin;  // from_chars takes no plus sign
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(begin, end, value, std::chars_format::general);
    if (ec != std::errc() || p != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<long long> readWhole(const std::string_view text) {
    long long value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+') ++begin;
    const auto [p, ec] = std::from_chars(begin, end, value);
    if (begin == end || ec != std::errc() || p != end) return std::nullopt;
    return value;
}

std::optional<long long> framesFor(const double seconds, const double frameTime, const long long maxFrames) {
    if (!std::isfinite(seconds) || !std::isfinite(frameTime) || seconds < 0 || frameTime <= 0) return std::nullopt;
    const double frames = std::round(seconds / frameTime);
    // Compared as a double before the cast, which would be undefined for a value too large for
    // long long.
    if (!(frames <= static_cast<double>(maxFrames))) return std::nullopt;
    // At 1/60 s a frame, 0.5 s gives 30; 0.001 s rounds to 0 and is raised to 1.
    return std::max(1LL, static_cast<long long>(frames));
}

}  // namespace apex::app
