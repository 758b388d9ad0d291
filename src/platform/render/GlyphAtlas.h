#pragma once
// Letters drawn once by the font library and kept in one texture, so a HUD text that
// changes every frame costs no new texture: its letters are already there.

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "platform/render/TextLayout.h"

struct _TTF_Font;

namespace apex {

struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // in the atlas
    int width = 0;   // pixels of the drawn glyph image
    int height = 0;
    float advance = 0.0f;
    bool visible = false;
};

class GlyphAtlas {
public:
    GlyphAtlas() = default;
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Opens the game's fonts; false with the reason (and the font path to install) on failure.
    bool init(std::string& error);
    // Sizes are in whole pixels; small sizes are kept readable.
    const Glyph& glyph(char32_t c, int pixelSize, bool bold);
    TextMetrics metrics(int pixelSize, bool bold);
    float lineHeight(int pixelSize, bool bold);
    GLuint texture() const { return texture_; }
    // Uploads letters drawn since the last flush.
    void flush();

private:
    struct Face {
        _TTF_Font* font = nullptr;
        float lineHeight = 0.0f;
        std::unordered_map<char32_t, Glyph> glyphs;
    };
    Face& face(int pixelSize, bool bold);
    bool place(int w, int h, int& x, int& y);
    void clear();

    std::string regularPath_;
    std::string boldPath_;
    std::map<std::pair<int, bool>, Face> faces_;
    GLuint texture_ = 0;
    std::vector<std::uint8_t> pixels_;  // RGBA, the CPU copy of the atlas
    bool dirty_ = false;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    static constexpr int kSize = 1024;
};

}  // namespace apex
