#pragma once
// Breaks a text into lines that fit a box and places them by the text's alignment.
// Fonts are asked only for advances, so the layout runs the same with or without a window.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Rect.h"
#include "platform/ui/TextAnchor.h"

namespace apex {

// UTF-8 to code points; a broken byte reads as U+FFFD rather than stopping the text.
std::u32string decodeUtf8(std::string_view text);

struct TextLine {
    std::u32string text;
    float width = 0.0f;
    float x = 0.0f;  // left edge on screen
    float y = 0.0f;  // top edge on screen
};

struct TextMetrics {
    // Pen movement from one character to the next, kerning included (prev is 0 at a line start).
    std::function<float(char32_t prev, char32_t c)> advance;
    float lineHeight = 16.0f;
};

// Lines of `text` inside `box`. With wrap, words move to the next line when the box is too
// narrow (a word longer than the whole box is broken); without it only line breaks do.
// With `ellipsis` the text stays inside the box: a line too wide ends in "…", and with wrap
// the lines below the box's bottom are left out, the last one shown ending in "…".
// The cost grows with the length of the text, never with its square.
std::vector<TextLine> layoutText(std::string_view text, const Rect& box, TextAnchor alignment, bool wrap,
                                 const TextMetrics& metrics, bool ellipsis = false);

}  // namespace apex
