/*
 * Rasterises letters with SDL_ttf on first request, packs them into a CPU picture and copies that
 * to one GL texture when flushed. init() must succeed first, since it sets the font paths, the
 * pixel buffer and the texture. A request goes through face(), which opens a font per size and
 * weight, and place(), which finds room; the result is cached in the face. Measuring text takes
 * the same path, so it too can draw new letters.
 */
#include "platform/render/GlyphAtlas.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/core/Log.h"

namespace apex {
namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

}  // namespace

// Fonts must be closed while the library is still running, so TTF_Quit comes last.
GlyphAtlas::~GlyphAtlas() {
    for (auto& [key, f] : faces_)
        if (f.font) TTF_CloseFont(f.font);
    if (texture_) glDeleteTextures(1, &texture_);
    if (TTF_WasInit()) TTF_Quit();
}

bool GlyphAtlas::init(std::string& error) {
    regularPath_ = std::string(kFontFolder) + "DejaVuSans.ttf";
    boldPath_ = std::string(kFontFolder) + "DejaVuSans-Bold.ttf";
    if (!std::filesystem::exists(regularPath_)) {
        error = "the game's font " + regularPath_ + " is missing; install the package fonts-dejavu-core";
        return false;
    }
    // A missing bold file is no failure: both paths then match, and face() takes that as the sign
    // to thicken the regular font itself.
    if (!std::filesystem::exists(boldPath_)) boldPath_ = regularPath_;
    if (TTF_Init() != 0) {
        error = std::string("the font library did not start (") + TTF_GetError() + ")";
        return false;
    }
    pixels_.assign(static_cast<std::size_t>(kSize) * kSize * 4, 0);
    // A white texel in the corner: untextured quads of the UI sample it.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) std::memset(&pixels_[(static_cast<std::size_t>(y) * kSize + x) * 4], 255, 4);
    // Letters start past the 2 by 2 white block, with a gap so that linear filtering does not mix
    // the two.
    shelfX_ = 4;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

GlyphAtlas::Face& GlyphAtlas::face(int pixelSize, const bool bold) {
    pixelSize = std::clamp(pixelSize, 6, 160);
    auto [it, added] = faces_.try_emplace({pixelSize, bold});
    Face& f = it->second;
    // A font that fails to open stays as an entry with a null font, so it is tried and logged once
    // per size and weight.
    if (added) {
        f.font = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixelSize);
        if (!f.font) logDebug(std::string("A font size could not be opened: ") + TTF_GetError());
        if (f.font && bold && boldPath_ == regularPath_) TTF_SetFontStyle(f.font, TTF_STYLE_BOLD);
        f.lineHeight = f.font ? static_cast<float>(TTF_FontLineSkip(f.font)) : static_cast<float>(pixelSize);
    }
    return f;
}

float GlyphAtlas::lineHeight(const int pixelSize, const bool bold) { return face(pixelSize, bold).lineHeight; }

// Packs in shelves, left to right and then down. With shelfX_ at 1000, a letter 30 wide would end
// at 1030, past 1024, so a new shelf opens below the tallest letter of this one. The one-pixel
// gaps keep filtering from picking up a neighbour. On false, x and y are left untouched.
bool GlyphAtlas::place(const int w, const int h, int& x, int& y) {
    if (w > kSize || h > kSize) return false;
    if (shelfX_ + w > kSize) {
        shelfY_ += shelfHeight_ + 1;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h > kSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

void GlyphAtlas::clear() {
    for (auto& [key, f] : faces_) f.glyphs.clear();
    // The first two rows are skipped because they hold the white block, which init() alone writes.
    std::fill(pixels_.begin() + kSize * 4 * 2, pixels_.end(), 0);
    shelfX_ = 4;
    shelfY_ = 0;
    shelfHeight_ = 2;
    dirty_ = true;
}

const Glyph& GlyphAtlas::glyph(const char32_t c, const int pixelSize, const bool bold) {
    Face& f = face(pixelSize, bold);
    if (auto it = f.glyphs.find(c); it != f.glyphs.end()) return it->second;
    Glyph g;
    if (f.font) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        const Uint32 cp = TTF_GlyphIsProvided32(f.font, c) ? static_cast<Uint32>(c) : 0xfffdu;
        if (TTF_GlyphMetrics32(f.font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = static_cast<float>(advance);
        SDL_Surface* s = (c == U' ' || c == U'\t') ? nullptr : TTF_RenderGlyph32_Blended(f.font, cp, SDL_Color{255, 255, 255, 255});
        if (s) {
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(s);
            int x = 0, y = 0;
            // clear() empties the faces' glyph maps but erases no face, so f can still be used
            // after it.
            if (rgba && !place(rgba->w, rgba->h, x, y)) {
                // The atlas is full (a very long session of new sizes): start it over.
                clear();
                Face& again = face(pixelSize, bold);
                (void)again;
                place(rgba->w, rgba->h, x, y);
            }
            if (rgba) {
                for (int row = 0; row < rgba->h; ++row) {
                    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch;
                    std::uint8_t* dst = &pixels_[(static_cast<std::size_t>(y + row) * kSize + x) * 4];
                    for (int col = 0; col < rgba->w; ++col) {
                        // White letters; the coverage is in alpha so the colour tints them.
                        dst[col * 4 + 0] = 255;
                        dst[col * 4 + 1] = 255;
                        dst[col * 4 + 2] = 255;
                        dst[col * 4 + 3] = src[col * 4 + 3];
                    }
                }
                g.width = rgba->w;
                g.height = rgba->h;
                g.u0 = static_cast<float>(x) / kSize;
                g.v0 = static_cast<float>(y) / kSize;
                g.u1 = static_cast<float>(x + rgba->w) / kSize;
                g.v1 = static_cast<float>(y + rgba->h) / kSize;
                g.visible = true;
                dirty_ = true;
                SDL_FreeSurface(rgba);
            }
        }
    }
    // Stored even when nothing was drawn, so blanks and failures are not retried. The reference
    // holds until clear() empties the map.
    return f.glyphs.emplace(c, g).first->second;
}

TextMetrics GlyphAtlas::metrics(const int pixelSize, const bool bold) {
    TextMetrics m;
    m.lineHeight = lineHeight(pixelSize, bold);
    Face* f = &face(pixelSize, bold);
    // The function keeps this and a pointer into faces_, so it must not outlive the atlas;
    // std::map does not move its entries, so adding faces leaves the pointer good.
    m.advance = [this, pixelSize, bold, f](const char32_t prev, const char32_t c) {
        float kern = 0.0f;
        if (prev && f->font) kern = static_cast<float>(TTF_GetFontKerningSizeGlyphs32(f->font, prev, c));
        return glyph(c, pixelSize, bold).advance + kern;
    };
    return m;
}

void GlyphAtlas::flush() {
    // The whole 1024 by 1024 picture, 4 MB, goes up however few letters are new, so flush after a
    // batch of glyph() calls and before drawing.
    if (!dirty_) return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    dirty_ = false;
}

}  // namespace apex
