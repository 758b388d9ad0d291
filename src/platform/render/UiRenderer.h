#pragma once
// Draws everything that lies flat on the screen, over the world: floating texts, the
// canvases (panels, images with their fills, texts, buttons in their current look), the
// immediate-mode GUI, and the touch controls when the player is using a touch screen.
// The focused text field shows a blinking caret after its text, in real time so that a
// paused game still shows where typing goes.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/GlyphAtlas.h"
#include "platform/render/TextLayoutCache.h"
#include "platform/render/Texture.h"
#include "platform/render/UiBatch.h"
#include "platform/ui/TextAnchor.h"

namespace apex {

class Engine;
class GpuTextures;
class Image;
class InputField;
class RenderStats;
class TouchControls;

class UiRenderer {
public:
    bool init(std::string& error);
    void render(Engine& engine, int width, int height, GpuTextures& textures, std::uint64_t frame,
                const TouchControls* touch, RenderStats& stats);

    struct TextStyle {
        int pixelSize = 14;
        bool bold = false;
        glm::vec4 color{1.0f};
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = false;
        bool ellipsis = false;
        bool outline = false;
    };
    void drawText(std::string_view text, const Rect& box, const TextStyle& style);

private:
    void drawCanvases(Engine& engine);
    void drawGui(Engine& engine);
    void drawBanner(int width, int height);
    void drawFloatingTexts(Engine& engine, int width, int height);
    void drawTouch(const TouchControls& touch);
    void drawCaret(std::string_view text, const Rect& box, const TextStyle& style);
    // Starts the blink over (caret shown) when the focus or the typed text changes.
    void restartBlinkOnChange(const InputField* focused);
    void drawImage(const Image& image, const Rect& r, const glm::vec4& colour, float scale);
    void drawRounded(const Rect& r, float radius, const glm::vec4& colour);
    void drawCircle(glm::vec2 centre, float radius, const glm::vec4& colour);
    GLuint textureOf(const TextureRef& t);

    // The lines of `text` in `box` (relative to its corner), laid out once while unchanged.
    const std::vector<TextLine>& layout(std::string_view text, const Rect& box, const TextStyle& style, int px,
                                        const TextMetrics& m);

    GlyphAtlas atlas_;
    TextLayoutCache layouts_;
    UiBatch batch_;
    int viewWidth_ = 0;
    int viewHeight_ = 0;
    TextureRef rounded_;
    TextureRef circle_;
    GpuTextures* textures_ = nullptr;
    std::uint64_t frame_ = 0;
    const InputField* blinkField_ = nullptr;
    std::string blinkText_;
    std::chrono::steady_clock::time_point blinkSince_ = std::chrono::steady_clock::now();
};

}  // namespace apex
