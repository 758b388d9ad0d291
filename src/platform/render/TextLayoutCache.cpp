/*
 * Finds a text's layout through a hash of its content, box size and style, then compares the
 * entries under that hash field by field and runs layoutText() only when none matches. Hits and
 * new entries alike are stamped with the current frame, and endFrame() drops entries by that
 * stamp, so it is meant to run once per frame after the drawing.
 */
#include "platform/render/TextLayoutCache.h"

#include <functional>

namespace apex {
namespace {

std::size_t mix(std::size_t seed, const std::size_t v) { return seed ^ (v + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2)); }

}  // namespace

const std::vector<TextLine>& TextLayoutCache::lines(const std::string_view text, const float width, const float height,
                                                    const Style& style, const TextMetrics& metrics) {
    std::size_t h = std::hash<std::string_view>{}(text);
    h = mix(h, std::hash<float>{}(width));
    h = mix(h, std::hash<float>{}(height));
    // The packed style may collide with another; that costs only a longer bucket, because the full
    // comparison below decides.
    h = mix(h, static_cast<std::size_t>(style.font) * 97 + static_cast<std::size_t>(style.alignment) * 7 +
                   (style.wrap ? 2 : 0) + (style.ellipsis ? 1 : 0));
    std::vector<Entry>& bucket = byHash_[h];
    for (Entry& e : bucket)
        if (e.width == width && e.height == height && e.style.font == style.font &&
            e.style.alignment == style.alignment && e.style.wrap == style.wrap && e.style.ellipsis == style.ellipsis &&
            e.text == text) {
            e.usedAt = frame_;
            return e.lines;
        }
    Entry e;
    e.text = std::string(text);
    e.width = width;
    e.height = height;
    e.style = style;
    e.lines = layoutText(text, {0.0f, 0.0f, width, height}, style.alignment, style.wrap, metrics, style.ellipsis);
    e.usedAt = frame_;
    ++made_;
    bucket.push_back(std::move(e));
    return bucket.back().lines;
}

void TextLayoutCache::endFrame() {
    ++frame_;
    for (auto it = byHash_.begin(); it != byHash_.end();) {
        // An entry used at frame 10 survives until frame_ is 190 and goes at 191.
        std::erase_if(it->second, [this](const Entry& e) { return frame_ - e.usedAt > kKeepFrames; });
        it = it->second.empty() ? byHash_.erase(it) : std::next(it);
    }
}

std::size_t TextLayoutCache::size() const {
    std::size_t n = 0;
    for (const auto& [h, bucket] : byHash_) n += bucket.size();
    return n;
}

}  // namespace apex
