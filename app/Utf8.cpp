/*
 * Both public functions step through the text with the same check, so they agree on what is
 * ill-formed: one stops at the first failure, the other copies what passes and substitutes the
 * rest.
 */
#include "Utf8.h"

namespace apex::app {
namespace {

// Length of the well-formed sequence starting at `at`, or 0 when it is ill-formed
// (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t sequenceLength(const std::string_view s, const std::size_t at) {
    const auto byte = [&](const std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b = byte(at);
    if (b < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    // C0 and C1 fall through to 0 because they could only start overlong forms. The narrowed
    // second byte catches the rest: ED A0 80 would be the surrogate U+D800, and A0 is above the 9F
    // limit.
    if (b >= 0xC2 && b <= 0xDF) length = 2;
    else if (b == 0xE0) length = 3, low = 0xA0;
    else if (b == 0xED) length = 3, high = 0x9F;
    else if (b >= 0xE1 && b <= 0xEF) length = 3;
    else if (b == 0xF0) length = 4, low = 0x90;
    else if (b == 0xF4) length = 4, high = 0x8F;
    else if (b >= 0xF1 && b <= 0xF3) length = 4;
    else return 0;
    if (at + length > s.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return length;
}

}  // namespace

std::optional<std::size_t> firstInvalidUtf8(const std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = sequenceLength(text, i);
        if (n == 0) return i;
        i += n;
    }
    return std::nullopt;
}

std::string replaceInvalidUtf8(const std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = sequenceLength(text, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            // Skipping a single byte keeps good text that follows a broken sequence: E2 82 41
            // gives two U+FFFD and then the A.
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

}  // namespace apex::app
