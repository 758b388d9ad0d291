#pragma once
// Reading numbers that a person typed: on the command line, in settings.toml, in a script.
// Only plain finite decimals pass: "nan", "inf", "1e999" and trailing junk are refused,
// because a NaN slips through every range check and an infinity never ends a wait.

#include <optional>
#include <string_view>

namespace apex::app {

std::optional<double> readFinite(std::string_view text);
std::optional<long long> readWhole(std::string_view text);

// A duration in seconds as a count of frames of `frameTime`, never less than one, or
// nullopt when it would pass `maxFrames` (a wait that would never end).
std::optional<long long> framesFor(double seconds, double frameTime, long long maxFrames);

// The longest run or wait a script or option may ask for: about 19 days at 60 frames a second.
constexpr long long kMaxFrames = 100'000'000;

}  // namespace apex::app
