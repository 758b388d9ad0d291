#include "platform/render/TextLayout.h"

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
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        }
        if (!ok) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

namespace {

float measure(const std::u32string& line, const TextMetrics& m) {
    float w = 0.0f;
    char32_t prev = 0;
    for (const char32_t c : line) {
        w += m.advance(prev, c);
        prev = c;
    }
    return w;
}

std::u32string withoutLeadingSpaces(const std::u32string& s) {
    const std::size_t lead = s.find_first_not_of(U' ');
    return lead == std::u32string::npos ? std::u32string() : s.substr(lead);
}

void wrapParagraph(const std::u32string& para, const float maxWidth, const TextMetrics& m,
                   std::vector<std::u32string>& lines) {
    std::u32string line;
    bool first = true;  // the paragraph's own leading spaces (an indent) are kept
    for (std::size_t i = 0; i < para.size();) {
        // The next word with the spaces before it.
        std::size_t j = i;
        while (j < para.size() && para[j] == U' ') ++j;
        while (j < para.size() && para[j] != U' ') ++j;
        const std::u32string token = para.substr(i, j - i);
        i = j;
        if (measure(line + token, m) <= maxWidth) {
            line += token;
            first = false;
            continue;
        }
        if (!line.empty()) {
            lines.push_back(line);
            line = withoutLeadingSpaces(token);
        } else {
            line = first ? token : withoutLeadingSpaces(token);
        }
        first = false;
        // A word wider than the whole box is cut where it stops fitting.
        while (line.size() > 1 && measure(line, m) > maxWidth) {
            std::size_t k = 1;
            while (k + 1 < line.size() && measure(line.substr(0, k + 1), m) <= maxWidth) ++k;
            lines.push_back(line.substr(0, k));
            line = line.substr(k);
        }
    }
    lines.push_back(line);
}

}  // namespace

std::vector<TextLine> layoutText(const std::string_view text, const Rect& box, const TextAnchor alignment,
                                 const bool wrap, const TextMetrics& metrics) {
    const std::u32string all = decodeUtf8(text);
    std::vector<std::u32string> raw;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = all.find(U'\n', start);
        const std::u32string para = all.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
        if (wrap && box.width > 0.0f) wrapParagraph(para, box.width, metrics, raw);
        else raw.push_back(para);
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    const int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(alignment) / 3;     // 0 upper, 1 middle, 2 lower
    const float total = metrics.lineHeight * static_cast<float>(raw.size());
    float y = box.y;
    if (row == 1) y = box.y + (box.height - total) * 0.5f;
    else if (row == 2) y = box.yMax() - total;
    std::vector<TextLine> out;
    for (auto& r : raw) {
        // Spaces at a line's end do not push a centred or right-aligned line left.
        while (!r.empty() && r.back() == U' ' && column != 0) r.pop_back();
        TextLine line;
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
