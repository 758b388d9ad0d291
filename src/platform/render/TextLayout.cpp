/*
 * Turns UTF-8 text into positioned lines. layoutText() decodes the text, splits it at line breaks,
 * and either hands each paragraph to LineFiller or keeps it whole. It then shortens lines with an
 * ellipsis if asked, and last measures and places them by the alignment. Widths are sums of
 * TextMetrics::advance over neighbouring characters, restarting with 0 at each line, so the
 * filling, cutting and measuring steps must all follow that rule to agree on what fits.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace apex {

std::u32string decodeUtf8(const std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xe0) == 0xc0) {
            cp = b & 0x1f;
            extra = 1;
        } else if ((b & 0xf0) == 0xe0) {
            cp = b & 0x0f;
            extra = 2;
        } else if ((b & 0xf8) == 0xf0) {
            cp = b & 0x07;
            extra = 3;
        } else {
            // A continuation byte without a lead, or a byte of 0xf8 and above, cannot start a
            // character.
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            // The bounds test comes first, so a sequence cut off by the end of the text is not
            // read past it.
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: for C3 A9, 0x03 shifted is 0xC0, and with 0x29
            // it makes 0xE9.
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        }
        if (!ok) {
            out.push_back(0xfffd);
            // Skips the lead byte alone, so a good character right after a broken sequence
            // survives: E2 80 41 gives two U+FFFD and then "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

namespace {

constexpr char32_t kEllipsis = U'\u2026';

float measure(const std::u32string_view line, const TextMetrics& m) {
    float w = 0.0f;
    char32_t prev = 0;
    for (const char32_t c : line) {
        w += m.advance(prev, c);
        prev = c;
    }
    return w;
}

std::u32string_view withoutLeadingSpaces(const std::u32string_view s) {
    const std::size_t lead = s.find_first_not_of(U' ');
    // A run of nothing but spaces has to be caught here, since substr throws on npos.
    return lead == std::u32string_view::npos ? std::u32string_view() : s.substr(lead);
}

// Greedy filling, one pass: each character's advance is asked for once or twice, so a long
// text costs its length, however it breaks.
class LineFiller {
public:
    // Keeps references to the metrics and the list of lines, so both must outlive the filler.
    LineFiller(const float maxWidth, const TextMetrics& m, std::vector<std::u32string>& lines)
        : maxWidth_(maxWidth), m_(m), lines_(lines) {}

    void paragraph(const std::u32string_view para) {
        bool first = true;  // the paragraph's own leading spaces (an indent) are kept
        for (std::size_t i = 0; i < para.size();) {
            // The next word with the spaces before it.
            std::size_t j = i;
            while (j < para.size() && para[j] == U' ') ++j;
            while (j < para.size() && para[j] != U' ') ++j;
            // Spaces travel with the word after them, so "a  bc" splits into "a" and "  bc";
            // spaces at the paragraph's end form a token of their own.
            const std::u32string_view token = para.substr(i, j - i);
            i = j;
            if (fits(token)) {
                append(token);
                first = false;
                continue;
            }
            // The token did not fit. With 10 per character and a width of 50, "abc" leaves no room
            // for " de" (30 + 30), so the line ends and "de" starts the next one without its
            // space.
            std::u32string_view next = token;
            if (!line_.empty()) {
                breakLine();
                next = withoutLeadingSpaces(token);
            } else if (!first) {
                next = withoutLeadingSpaces(token);
            }
            first = false;
            // A word wider than the whole box is cut where it stops fitting.
            for (const char32_t c : next) {
                float a = m_.advance(last_, c);
                // An empty line takes its first character whatever its width; otherwise a box
                // narrower than one character would give endless empty lines.
                if (!line_.empty() && width_ + a > maxWidth_) {
                    breakLine();
                    // Asked again with 0, because at a line's start there is no previous character
                    // to kern against.
                    a = m_.advance(0, c);
                }
                line_.push_back(c);
                width_ += a;
                last_ = c;
            }
        }
        // Runs even when nothing was added, so an empty paragraph still yields one empty line, and
        // the filler starts the next paragraph reset.
        breakLine();
    }

private:
    bool fits(const std::u32string_view token) const {
        // Starts from the open line's width and last character, so kerning across the join counts,
        // and stops at the first overflow instead of measuring the rest.
        float w = width_;
        char32_t prev = last_;
        for (const char32_t c : token) {
            w += m_.advance(prev, c);
            if (w > maxWidth_) return false;
            prev = c;
        }
        return true;
    }
    void append(const std::u32string_view token) {
        for (const char32_t c : token) {
            width_ += m_.advance(last_, c);
            last_ = c;
        }
        line_.append(token);
    }
    void breakLine() {
        lines_.push_back(std::move(line_));
        // A moved-from string has an unspecified value, so it is cleared before reuse.
        line_.clear();
        width_ = 0.0f;
        last_ = 0;
    }

    float maxWidth_;
    const TextMetrics& m_;
    std::vector<std::u32string>& lines_;
    std::u32string line_;
    float width_ = 0.0f;
    char32_t last_ = 0;
};

// The line cut so that it and "…" fit `maxWidth`; `always` adds the "…" even to a line that
// fits (the text goes on below the box).
void endWithEllipsis(std::u32string& line, const float maxWidth, const TextMetrics& m, const bool always) {
    if (!always && measure(line, m) <= maxWidth) return;
    float w = 0.0f;
    char32_t prev = 0;
    std::size_t keep = 0;
    for (std::size_t k = 0; k < line.size(); ++k) {
        w += m.advance(prev, line[k]);
        prev = line[k];
        // The ellipsis is kerned against the character it would follow. With 10 per character and
        // a width of 50, "abcdef" keeps four characters and becomes "abcd…". If not even one fits
        // beside it, the line is the ellipsis alone.
        if (w + m.advance(prev, kEllipsis) > maxWidth) break;
        keep = k + 1;
    }
    line.resize(keep);
    while (!line.empty() && line.back() == U' ') line.pop_back();
    line.push_back(kEllipsis);
}

}  // namespace

std::vector<TextLine> layoutText(const std::string_view text, const Rect& box, const TextAnchor alignment,
                                 const bool wrap, const TextMetrics& metrics, const bool ellipsis) {
    const std::u32string all = decodeUtf8(text);
    const std::u32string_view view(all);
    std::vector<std::u32string> raw;
    const bool wrapping = wrap && box.width > 0.0f;
    LineFiller filler(box.width, metrics, raw);
    std::size_t start = 0;
    while (true) {
        // A text ending in a line break gets a last empty line, and an empty text gives one empty
        // line.
        const std::size_t nl = view.find(U'\n', start);
        const std::u32string_view para = view.substr(start, nl == std::u32string_view::npos ? std::u32string_view::npos : nl - start);
        if (wrapping) filler.paragraph(para);
        else raw.emplace_back(para);
        if (nl == std::u32string_view::npos) break;
        start = nl + 1;
    }
    if (ellipsis && box.width > 0.0f) {
        if (wrapping && metrics.lineHeight > 0.0f) {
            // The 0.01 absorbs rounding when the height is just about a whole number of lines:
            // 47.9 / 16 is 2.994 and still counts as 3. At least one line is kept, so raw.back()
            // below exists.
            const auto fitting = static_cast<std::size_t>(std::max(1.0f, std::floor(box.height / metrics.lineHeight + 0.01f)));
            if (raw.size() > fitting) {
                raw.resize(fitting);
                endWithEllipsis(raw.back(), box.width, metrics, true);
            }
        }
        for (auto& r : raw) endWithEllipsis(r, box.width, metrics, false);
    }
    // Relies on TextAnchor counting row by row, three to a row: value 5 is column 2, row 1.
    const int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(alignment) / 3;     // 0 upper, 1 middle, 2 lower
    const float total = metrics.lineHeight * static_cast<float>(raw.size());
    float y = box.y;
    // A block taller than the box sticks out equally at both ends: 60 in a height of 40 starts 10
    // above the box.
    if (row == 1) y = box.y + (box.height - total) * 0.5f;
    else if (row == 2) y = box.yMax() - total;
    std::vector<TextLine> out;
    for (auto& r : raw) {
        // Spaces at a line's end do not push a centred or right-aligned line left.
        while (!r.empty() && r.back() == U' ' && column != 0) r.pop_back();
        TextLine line;
        // Measured after the trailing spaces went and before r is moved from; the x below depends
        // on this width.
        line.width = measure(r, metrics);
        line.text = std::move(r);
        line.x = column == 0 ? box.x : column == 1 ? box.x + (box.width - line.width) * 0.5f : box.xMax() - line.width;
        line.y = y;
        y += metrics.lineHeight;
        out.push_back(std::move(line));
    }
    return out;
}

}  // namespace apex
