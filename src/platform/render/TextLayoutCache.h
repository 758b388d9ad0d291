#pragma once
// The lines of texts drawn frame after frame, kept while their text, box size and style stay
// the same: a label is laid out once, not every frame (a name can be very long). Lines are
// kept relative to the box's top-left corner, so a moving box keeps its layout too. Layouts
// not asked for during a few seconds' worth of frames are let go.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/TextLayout.h"

namespace apex {

class TextLayoutCache {
public:
    struct Style {
        int font = 0;  // which face and size the metrics are for
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = false;
        bool ellipsis = false;
    };

    // The lines of `text` in a box of `width` by `height` at the origin; valid until the next call.
    const std::vector<TextLine>& lines(std::string_view text, float width, float height, const Style& style,
                                       const TextMetrics& metrics);
    // Counts a frame and forgets what was not used for kKeepFrames.
    void endFrame();
    std::size_t size() const;
    // Layouts made, for tests: a text asked for again unchanged makes none.
    std::uint64_t layoutsMade() const { return made_; }

    static constexpr std::uint64_t kKeepFrames = 180;

private:
    struct Entry {
        std::string text;
        float width = 0.0f;
        float height = 0.0f;
        Style style;
        std::vector<TextLine> lines;
        std::uint64_t usedAt = 0;
    };
    std::unordered_map<std::size_t, std::vector<Entry>> byHash_;
    std::uint64_t frame_ = 0;
    std::uint64_t made_ = 0;
};

}  // namespace apex
