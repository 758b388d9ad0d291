/*
 * Paints the interface in layers through one UiBatch: floating texts, canvases, GUI commands,
 * touch controls and last the banner, each over the one before. Text takes its lines from the
 * layout cache and its letters from the glyph atlas, while panels and pictures become tinted quads
 * or fans. render() first stores the texture cache, frame number and view size that the drawing
 * helpers read, so they work only from within it, and init() must have succeeded before.
 */
#include "platform/render/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/FloatingText.h"
#include "platform/render/GpuTextures.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderStats.h"
#include "platform/render/TouchControls.h"
#include "platform/ui/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace apex {
namespace {

// The rounded sprite: quarter circles of kCorner pixels around a two-pixel middle, cut
// into nine pieces so corners keep their radius on any size of panel.
constexpr int kCorner = 32;
constexpr int kRoundedSize = 2 * kCorner + 2;
// The caret is on for the first half of each second and off for the second.
constexpr double kBlinkPeriod = 1.0;
// A field's placeholder reads as a hint, not as a name already typed.
constexpr float kPlaceholderAlpha = 0.6f;

// The match is by identity: the text's direct parent must carry an InputField whose placeholder is
// this very component.
bool isPlaceholder(const GameObject& o, const Text& text) {
    const GameObject* field = o.parent();
    const InputField* f = field ? field->getComponent<InputField>() : nullptr;
    return f && f->placeholderComponent.get() == &text;
}

// The atlas's white corner texel: solid quads share the text's texture and batch with it.
const glm::vec4 kWhiteUv{0.5f / 1024.0f, 0.5f / 1024.0f, 1.5f / 1024.0f, 1.5f / 1024.0f};

// Turns a signed distance to the edge into a one-pixel soft rim: half a pixel inside gives 1, on
// the edge 0.5, half a pixel outside 0.
float coverage(const float distanceInside) { return std::clamp(distanceInside + 0.5f, 0.0f, 1.0f); }

TextureRef makeRounded() {
    auto t = std::make_shared<Texture>();
    t->name = "ui/rounded";
    t->width = t->height = kRoundedSize;
    t->repeat = false;
    t->smooth = false;
    t->rgba.assign(static_cast<std::size_t>(kRoundedSize) * kRoundedSize * 4, 255);
    for (int y = 0; y < kRoundedSize; ++y)
        for (int x = 0; x < kRoundedSize; ++x) {
            // Each corner pixel measures from its quarter circle's centre, at 32 or 34. In the two
            // middle columns cx equals the pixel's own centre, so the horizontal distance is 0 and
            // only the vertical one counts.
            const float cx = x < kCorner ? kCorner : (x >= kCorner + 2 ? kCorner + 2 : static_cast<float>(x) + 0.5f);
            const float cy = y < kCorner ? kCorner : (y >= kCorner + 2 ? kCorner + 2 : static_cast<float>(y) + 0.5f);
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            t->rgba[(static_cast<std::size_t>(y) * kRoundedSize + x) * 4 + 3] =
                static_cast<std::uint8_t>(coverage(kCorner - d) * 255.0f);
        }
    return t;
}

TextureRef makeCircle() {
    constexpr int n = 128;
    auto t = std::make_shared<Texture>();
    t->name = "ui/circle";
    t->width = t->height = n;
    t->repeat = false;
    t->rgba.assign(static_cast<std::size_t>(n) * n * 4, 255);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float d = std::hypot(x + 0.5f - n / 2.0f, y + 0.5f - n / 2.0f);
            t->rgba[(static_cast<std::size_t>(y) * n + x) * 4 + 3] = static_cast<std::uint8_t>(coverage(n / 2.0f - d) * 255.0f);
        }
    return t;
}

// The part of a fill that shows. Vertical fills grow from the bottom unless origin is 1.
Rect fillRect(const Rect& r, const FillMethod method, const int origin, const float amount) {
    Rect f = r;
    if (method == FillMethod::Horizontal) {
        f.width = r.width * amount;
        if (origin == 1) f.x = r.xMax() - f.width;
    } else if (method == FillMethod::Vertical) {
        f.height = r.height * amount;
        // Y grows downwards, so a fill that rises from the bottom must move its top edge: a bar
        // 100 tall at 0.25 starts 75 lower and is 25 tall.
        if (origin != 1) f.y = r.yMax() - f.height;
    }
    return f;
}

// Clips a textured quad to `clip`, keeping its texture where it was.
bool clipQuad(Rect& r, glm::vec4& uv, const Rect& clip) {
    const float x0 = std::max(r.x, clip.x), y0 = std::max(r.y, clip.y);
    const float x1 = std::min(r.xMax(), clip.xMax()), y1 = std::min(r.yMax(), clip.yMax());
    // An empty overlap leaves r and uv unchanged. A rectangle without width or height also ends
    // here, before the divisions below.
    if (x1 <= x0 || y1 <= y0) return false;
    const auto lerp = [](const float a, const float b, const float t) { return a + (b - a) * t; };
    const glm::vec4 o = uv;
    // Cutting a 100-wide quad to its first 25 pixels turns u 0..1 into 0..0.25. The interpolation
    // works just as well for flipped coordinates, such as v running from 1 to 0.
    uv = {lerp(o.x, o.z, (x0 - r.x) / r.width), lerp(o.y, o.w, (y0 - r.y) / r.height),
          lerp(o.x, o.z, (x1 - r.x) / r.width), lerp(o.y, o.w, (y1 - r.y) / r.height)};
    r = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

}  // namespace

bool UiRenderer::init(std::string& error) {
    if (!atlas_.init(error)) return false;
    if (!batch_.init(error)) return false;
    rounded_ = makeRounded();
    circle_ = makeCircle();
    return true;
}

// A null reference falls back to the white texture, so a caller who wants nothing drawn has to
// test for null itself.
GLuint UiRenderer::textureOf(const TextureRef& t) { return t ? textures_->get(*t, frame_) : textures_->white(); }

void UiRenderer::render(Engine& engine, const int width, const int height, GpuTextures& textures,
                        const std::uint64_t frame, const TouchControls* touch, RenderStats& stats) {
    textures_ = &textures;
    frame_ = frame;
    viewWidth_ = width;
    viewHeight_ = height;
    batch_.begin(width, height);
    drawFloatingTexts(engine, width, height);
    drawCanvases(engine);
    drawGui(engine);
    if (touch && Input::lastInputWasTouch() && Input::system().touchControlsShown()) drawTouch(*touch);
    drawBanner(width, height);
    // Letters first drawn this frame reach the GPU before the batch that shows them.
    atlas_.flush();
    batch_.end();
    // Layouts age only after the last layer is drawn, so everything used this frame already
    // carries its stamp.
    layouts_.endFrame();
    stats.drawCalls += batch_.drawCalls();
}

const std::vector<TextLine>& UiRenderer::layout(const std::string_view text, const Rect& box, const TextStyle& style,
                                                const int px, const TextMetrics& m) {
    TextLayoutCache::Style key;
    // Size and weight share one number without clashing: 14 regular is 28, 14 bold is 29 and 15
    // regular is 30.
    key.font = px * 2 + (style.bold ? 1 : 0);
    key.alignment = style.alignment;
    key.wrap = style.wrap;
    key.ellipsis = style.ellipsis;
    return layouts_.lines(text, box.width, box.height, key, m);
}

void UiRenderer::drawText(const std::string_view text, const Rect& box, const TextStyle& style) {
    if (text.empty() || style.color.a <= 0.0f) return;
    // drawCaret() clamps with the same limits; if the two differed, the caret would be placed by
    // another layout than the letters.
    const int px = std::clamp(style.pixelSize, 6, 160);
    const TextMetrics m = atlas_.metrics(px, style.bold);
    const std::vector<TextLine>& lines = layout(text, box, style, px, m);
    const GLuint tex = atlas_.texture();
    const float right = static_cast<float>(viewWidth_), bottom = static_cast<float>(viewHeight_);
    // Draws all the lines once, shifted by an offset, so the outline and the face share the same
    // code. Cached lines are relative to the box, which is why its position is added here.
    auto emit = [&](const glm::vec2 offset, const glm::vec4& colour) {
        for (const TextLine& line : lines) {
            float x = std::round(box.x + line.x + offset.x);
            const float y = std::round(box.y + line.y + offset.y);
            // Only what lands on the screen is drawn: a text running far past it costs nothing more.
            if (y > bottom || y + m.lineHeight < 0.0f) continue;
            char32_t prev = 0;
            for (const char32_t c : line.text) {
                // Letters past the right edge end the line, but those left of the screen are still
                // walked, because their advances place the ones that follow.
                if (x > right) break;
                // The pair's advance less the letter's own leaves just the kerning: 9 for the pair
                // against 10 alone pulls the letter one pixel left.
                if (prev) x += m.advance(prev, c) - atlas_.glyph(c, px, style.bold).advance;
                const Glyph& g = atlas_.glyph(c, px, style.bold);
                if (g.visible)
                    batch_.quad({x, y, static_cast<float>(g.width), static_cast<float>(g.height)}, {g.u0, g.v0, g.u1, g.v1},
                                tex, colour);
                x += g.advance;
                prev = c;
            }
        }
    };
    // The rim is four dark copies, shifted left, right, up and down, drawn first so the face lands
    // on top. The shift is a sixteenth of the size but at least one pixel: 2 at 32 pixels. An
    // outlined text therefore costs five times the quads.
    if (style.outline) {
        const glm::vec4 rim(0.0f, 0.0f, 0.0f, style.color.a * 0.8f);
        const float o = std::max(1.0f, px / 16.0f);
        for (const glm::vec2 d : {glm::vec2(-o, 0), glm::vec2(o, 0), glm::vec2(0, -o), glm::vec2(0, o)}) emit(d, rim);
    }
    emit({0.0f, 0.0f}, style.color);
}

void UiRenderer::drawRounded(const Rect& r, float radius, const glm::vec4& colour) {
    // Limiting the radius to half the shorter side keeps opposite corners from overlapping: a 100
    // by 20 panel asking for 16 gets 10.
    radius = std::min({radius, r.width * 0.5f, r.height * 0.5f});
    if (radius < 0.5f) {
        // With hardly any rounding the panel is a single quad from the atlas, which avoids
        // switching away from the text's texture.
        batch_.quad(r, kWhiteUv, atlas_.texture(), colour);
        return;
    }
    const GLuint tex = textureOf(rounded_);
    const float a = static_cast<float>(kCorner) / kRoundedSize, b = static_cast<float>(kCorner + 2) / kRoundedSize;
    const float xs[4] = {r.x, r.x + radius, r.xMax() - radius, r.xMax()};
    const float ys[4] = {r.y, r.y + radius, r.yMax() - radius, r.yMax()};
    const float us[4] = {0.0f, a, b, 1.0f};
    // Corners are drawn at the radius while the middle strips stretch. When the radius is half the
    // height the middle row has no height, and quad() skips it.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            batch_.quad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, {us[i], us[j], us[i + 1], us[j + 1]}, tex,
                        colour);
}

void UiRenderer::drawCircle(const glm::vec2 centre, const float radius, const glm::vec4& colour) {
    batch_.quad({centre.x - radius, centre.y - radius, radius * 2, radius * 2}, {0, 0, 1, 1}, textureOf(circle_), colour);
}

void UiRenderer::drawImage(const Image& image, const Rect& r, const glm::vec4& colour, const float scale) {
    const Sprite& s = image.sprite;
    const float fill = image.fillAmount();
    if (fill <= 0.0f || colour.a <= 0.0f) return;
    // These defaults give a flat colour to the shapes not handled below and to a Picture without a
    // texture.
    GLuint tex = atlas_.texture();
    glm::vec4 uv = kWhiteUv;
    if (s.shape == SpriteShape::Circle) {
        tex = textureOf(circle_);
        uv = {0, 0, 1, 1};
    } else if (s.shape == SpriteShape::Picture && s.texture) {
        tex = textureOf(s.texture);
        // A camera's picture has its bottom row first, as the GPU draws it.
        uv = s.texture->renderTarget ? glm::vec4(0, 1, 1, 0) : glm::vec4(0, 0, 1, 1);
    }

    if (image.fillMethod == FillMethod::Radial360 && fill < 1.0f) {
        // A pie of the whole rectangle, swept from the origin edge.
        static const float starts[4] = {glm::half_pi<float>(), 0.0f, -glm::half_pi<float>(), glm::pi<float>()};
        // Since y points down, the four origins are bottom, right, top and left, and a growing
        // angle turns clockwise on the screen. Origin 2 with a clockwise fill of 0.25 sweeps from
        // the top to the right edge.
        const float start = starts[std::clamp(image.fillOrigin, 0, 3)];
        const float sweep = glm::two_pi<float>() * fill * (image.fillClockwise ? 1.0f : -1.0f);
        const glm::vec2 c = r.center();
        const float hw = r.width * 0.5f, hh = r.height * 0.5f;
        const auto edge = [&](const float angle) {
            const glm::vec2 d(std::cos(angle), std::sin(angle));
            const float t = std::min(std::abs(d.x) > 1e-6f ? hw / std::abs(d.x) : 1e9f, std::abs(d.y) > 1e-6f ? hh / std::abs(d.y) : 1e9f);
            return c + d * t;
        };
        std::vector<glm::vec2> pts{c};
        // The number of slices follows the fill, 32 for half a turn, with at least 4 for thin
        // wedges.
        const int steps = std::max(4, static_cast<int>(std::ceil(std::abs(fill) * 64.0f)));
        for (int i = 0; i <= steps; ++i) pts.push_back(edge(start + sweep * static_cast<float>(i) / steps));
        std::vector<glm::vec2> uvs;
        // Texture coordinates come from each point's place in the full rectangle, so the picture
        // stays still while the pie opens.
        for (const glm::vec2& p : pts)
            uvs.push_back({uv.x + (uv.z - uv.x) * (p.x - r.x) / r.width, uv.y + (uv.w - uv.y) * (p.y - r.y) / r.height});
        batch_.fan(pts, uvs, tex, colour);
        return;
    }

    // A radial fill that gets this far is complete, so it shows the whole rectangle.
    const Rect shown = image.fillMethod == FillMethod::Radial360 ? r : fillRect(r, image.fillMethod, image.fillOrigin, fill);
    if (s.shape == SpriteShape::Rounded && fill >= 1.0f) {
        drawRounded(r, s.cornerRadius * scale, colour);
        return;
    }
    if (s.shape == SpriteShape::Rounded) {
        // A rounded bar cut by its fill: the clipped nine pieces.
        const float radius = std::min({s.cornerRadius * scale, r.width * 0.5f, r.height * 0.5f});
        const GLuint rt = textureOf(rounded_);
        const float a = static_cast<float>(kCorner) / kRoundedSize, b = static_cast<float>(kCorner + 2) / kRoundedSize;
        const float xs[4] = {r.x, r.x + radius, r.xMax() - radius, r.xMax()};
        const float ys[4] = {r.y, r.y + radius, r.yMax() - radius, r.yMax()};
        const float us[4] = {0.0f, a, b, 1.0f};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                Rect q{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
                glm::vec4 quv{us[i], us[j], us[i + 1], us[j + 1]};
                // Pieces beyond the fill are dropped and the one it crosses is cut. A bar 200 wide
                // with radius 10, filled to half from the left, keeps its round left corners and
                // ends in a straight edge at 100.
                if (q.width > 0 && q.height > 0 && clipQuad(q, quv, shown)) batch_.quad(q, quv, rt, colour);
            }
        return;
    }
    Rect q = r;
    if (!clipQuad(q, uv, shown)) return;
    if (s.shape == SpriteShape::Gradient) {
        // Colours follow the full rectangle, so a half-filled gradient bar keeps its top colour.
        const glm::vec4 bottom = s.gradientTo * glm::vec4(1, 1, 1, colour.a);
        // For a bar 20 tall and half filled from the bottom, t0 is 0.5 and t1 is 1, so it starts
        // at the middle of the gradient.
        const float t0 = (q.y - r.y) / r.height, t1 = (q.yMax() - r.y) / r.height;
        batch_.quad(q, uv, tex, glm::mix(colour, bottom, t0), glm::mix(colour, bottom, t1));
        return;
    }
    batch_.quad(q, uv, tex, colour);
}

void UiRenderer::drawCanvases(Engine& engine) {
    UiSystem* ui = engine.findSystem<UiSystem>();
    if (!ui) return;
    const InputField* focused = ui->focusedField();
    // This must run before the elapsed time is taken, so that a keystroke or a change of field
    // shows the caret at once.
    restartBlinkOnChange(focused);
    const double sinceChange = std::chrono::duration<double>(std::chrono::steady_clock::now() - blinkSince_).count();
    // The caret shows 0.3 seconds after the last change; after 1.7 seconds the remainder is 0.7
    // and it is hidden.
    const bool caretOn = focused && std::fmod(sinceChange, kBlinkPeriod) < kBlinkPeriod * 0.5;
    const Text* caretLabel = caretOn ? focused->textComponent.get() : nullptr;
    for (RectTransform* rt : ui->drawOrder()) {
        const GameObject& o = rt->gameObject();
        const Canvas* canvas = rt->canvas();
        const float scale = canvas ? canvas->scaleFactor() : Canvas::defaultScaleFactor();
        const Rect r = rt->screenRect();
        // The image comes before the text of the same object, so a label lies over its own
        // background.
        if (const Image* image = o.getComponent<Image>(); image && image->enabled()) {
            glm::vec4 colour = image->color;
            // A control tints its own image with its look (hover, pressed, greyed out).
            if (const Selectable* s = o.getComponent<Selectable>(); s && s->enabled()) colour *= s->tint();
            drawImage(*image, r, colour, scale);
        }
        if (const Text* text = o.getComponent<Text>(); text && text->enabled()) {
            TextStyle style;
            // Font sizes are in canvas units: 20 at a scale of 1.5 becomes 30 pixels. The
            // rectangle from screenRect() is used without further scaling.
            style.pixelSize = static_cast<int>(std::lround(static_cast<float>(text->fontSize) * scale));
            style.bold = text->bold;
            style.color = text->color;
            if (isPlaceholder(o, *text)) style.color.a *= kPlaceholderAlpha;
            style.alignment = text->alignment;
            style.wrap = text->wrap;
            style.ellipsis = text->ellipsis;
            drawText(text->text, r, style);
            // Passing the same box and style lets the caret reuse the layout drawText() has just
            // asked for. For an empty text drawText() returns early, and drawCaret() requests the
            // layout itself.
            if (text == caretLabel) drawCaret(text->text, r, style);
        }
    }
}

void UiRenderer::restartBlinkOnChange(const InputField* focused) {
    const std::string_view typed = focused ? std::string_view(focused->text()) : std::string_view();
    // With the same field and the same text the clock keeps running; restarting it every frame
    // would hold the caret on forever.
    if (focused == blinkField_ && typed == blinkText_) return;
    blinkField_ = focused;
    blinkText_ = std::string(typed);
    blinkSince_ = std::chrono::steady_clock::now();
}

void UiRenderer::drawCaret(const std::string_view text, const Rect& box, const TextStyle& style) {
    const int px = std::clamp(style.pixelSize, 6, 160);
    const TextMetrics m = atlas_.metrics(px, style.bold);
    // An empty text still lays out one empty line, where the first letter will go.
    const std::vector<TextLine>& lines = layout(text, box, style, px, m);
    if (lines.empty()) return;
    // The caret belongs to the end of the text, so in a wrapped field it sits on the last line.
    const TextLine& lastLine = lines.back();
    const struct {
        float x, y, width;
    } last{box.x + lastLine.x, box.y + lastLine.y, lastLine.width};
    // A fourteenth of the letter size, but at least 2 pixels: 14 stays at 2 and 42 gives 3.
    const float width = std::max(2.0f, std::round(static_cast<float>(px) / 14.0f));
    // Before the first letter's place in an empty field, clear of the placeholder's hint;
    // after the last letter once there is one.
    const float x = std::round(text.empty() ? last.x - width * 1.5f : last.x + last.width + width * 0.5f);
    // A tenth of the line height is left free above and below: a line of 30 gets a caret 24 tall,
    // starting 3 down.
    const float y = std::round(last.y + m.lineHeight * 0.1f);
    batch_.quad({x, y, width, std::round(m.lineHeight * 0.8f)}, kWhiteUv, atlas_.texture(),
                {style.color.r, style.color.g, style.color.b, 1.0f});
}

// Over everything, so no panel of any scene can hide it, at the bottom in the middle: the
// menus keep their names and coins along the top and their buttons in the corners and down
// the left, so the banner covers none of them. As tall as its text needs.
void UiRenderer::drawBanner(const int width, const int height) {
    const std::string& text = Application::banner();
    if (text.empty()) return;
    const float screenW = static_cast<float>(width), screenH = static_cast<float>(height);
    const float w = std::min(screenW - 16.0f, 640.0f);
    TextStyle style;
    style.pixelSize = 14;
    style.bold = true;
    style.alignment = TextAnchor::MiddleCenter;
    style.wrap = true;
    const TextMetrics m = atlas_.metrics(style.pixelSize, style.bold);
    // The measuring width must equal the inner width of the text drawn below, 20 less than the
    // box, or the text could wrap into more lines than the box was sized for.
    const Rect measure{0.0f, 0.0f, w - 20.0f, screenH};
    const auto lines = static_cast<float>(std::max<std::size_t>(1, layout(text, measure, style, style.pixelSize, m).size()));
    // Two lines of height 20 make a box 52 tall. The cap keeps a long message from growing past
    // the screen.
    const float h = std::min(lines * m.lineHeight + 12.0f, screenH - 12.0f);
    const Rect box{(screenW - w) * 0.5f, screenH - h - 6.0f, w, h};
    drawRounded(box, 8.0f, {0.55f, 0.08f, 0.06f, 0.92f});
    drawText(text, {box.x + 10.0f, box.y + 3.0f, box.width - 20.0f, box.height - 6.0f}, style);
}

void UiRenderer::drawGui(Engine& engine) {
    UiSystem* ui = engine.findSystem<UiSystem>();
    if (!ui) return;
    for (const GuiCommand& c : ui->guiCommands()) {
        TextStyle style;
        style.pixelSize = c.style.fontSize;
        style.bold = c.style.bold;
        style.color = c.style.textColor;
        style.alignment = c.style.alignment;
        style.wrap = c.style.wordWrap;
        switch (c.kind) {
            case GuiCommand::Kind::Texture:
                // An empty texture is skipped here, since textureOf() would paint a white
                // rectangle instead.
                if (c.texture) batch_.quad(c.rect, {0, 0, 1, 1}, textureOf(c.texture), glm::vec4(1.0f));
                break;
            case GuiCommand::Kind::Label:
                drawText(c.text, c.rect, style);
                break;
            case GuiCommand::Kind::Box: {
                drawRounded(c.rect, 6.0f, {0.05f, 0.05f, 0.08f, 0.6f});
                // A box's caption goes to the top centre whatever alignment its style asked for.
                style.alignment = TextAnchor::UpperCenter;
                drawText(c.text, {c.rect.x, c.rect.y + 4.0f, c.rect.width, c.rect.height - 4.0f}, style);
                break;
            }
        }
    }
}

void UiRenderer::drawFloatingTexts(Engine& engine, const int width, const int height) {
    (void)width;
    const auto& texts = RenderRegistry::of(engine).floatingTexts.items();
    // Through whichever camera fills the screen, so a hit during a cut-away still shows.
    const Camera* cam = Camera::screenCamera();
    if (texts.empty() || !cam) return;
    // Pixels per world unit at depth 1: a view 720 high with a field of view of 90 degrees gives
    // 360, so a text one unit tall at depth 10 is 36 pixels.
    const float perUnit = static_cast<float>(cam->pixelRect().w) /
                          (2.0f * std::tan(glm::radians(cam->fieldOfView) * 0.5f));
    for (const FloatingText* t : texts) {
        const glm::vec3 p = cam->worldToScreenPoint(t->transform().position());
        // Points behind the camera or in front of its near plane are dropped before their depth is
        // used as a divisor.
        if (p.z <= cam->nearClipPlane) continue;
        // Without perspective the depth plays no part: a view 720 high with orthographicSize 5
        // gives 72 pixels per unit.
        const float px = cam->orthographic ? t->worldHeight * cam->pixelRect().w / (2.0f * cam->orthographicSize)
                                           : t->worldHeight * perUnit / p.z;
        if (px < 5.0f) continue;
        TextStyle style;
        style.pixelSize = FloatingText::pixelSizeFor(px);
        style.bold = true;
        style.color = t->color;
        style.alignment = TextAnchor::MiddleCenter;
        style.outline = t->outline;
        // The box is centred on the projected point, 400 pixels to each side and one text height
        // above and below, so centred text sits on the point itself.
        drawText(t->text, {p.x - 400.0f, p.y - px, 800.0f, px * 2.0f}, style);
    }
    (void)height;
}

void UiRenderer::drawTouch(const TouchControls& touch) {
    const glm::vec2 c = touch.stickCentre();
    const float r = touch.stickRadius();
    drawCircle(c, r, {1, 1, 1, 0.18f});
    // The knob's centre can travel as far as the ring's edge, so at full tilt it hangs over by
    // 0.45 of the radius.
    drawCircle(c + touch.knobOffset(), r * 0.45f, {1, 1, 1, touch.stickHeld() ? 0.6f : 0.4f});
    for (const TouchControls::Button& b : touch.buttons()) {
        const glm::vec2 bc = touch.buttonCentre(b);
        const float br = touch.buttonRadius(b);
        // A bare ring lies over a face the game screen draws: a faint sheen, lit when held.
        if (b.label.empty()) {
            drawCircle(bc, br, {1, 1, 1, b.finger >= 0 ? 0.3f : 0.08f});
            continue;
        }
        drawCircle(bc, br, {1, 1, 1, b.finger >= 0 ? 0.55f : 0.25f});
        TextStyle style;
        // The label grows with its button: a radius of 72 gives 32 pixels, while 20 would give 9
        // and is raised to 10.
        style.pixelSize = static_cast<int>(std::max(10.0f, br * 0.45f));
        style.bold = true;
        style.color = {1, 1, 1, 0.9f};
        style.alignment = TextAnchor::MiddleCenter;
        drawText(b.label, {bc.x - br, bc.y - br, br * 2, br * 2}, style);
    }
}

}  // namespace apex
