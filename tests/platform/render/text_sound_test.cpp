// Text layout, on-screen touch controls and the synthesized sounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/render/SoundSynth.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextLayoutCache.h"
#include "platform/render/TouchControls.h"

namespace apex {
namespace {

// Every character 10 pixels wide, lines 20 high.
TextMetrics monospace() {
    // The advance ignores both of its arguments, so a line's width is ten times its character
    // count and each position expected below can be worked out by hand.
    TextMetrics m;
    m.advance = [](char32_t, char32_t) { return 10.0f; };
    m.lineHeight = 20.0f;
    return m;
}

TEST(TextLayout, WrapsAtWordsAndPlacesLinesByAlignment) {
    const Rect box{100, 50, 100, 100};  // ten characters wide
    // "eat the prey" would be 12 characters, 120 pixels in a box of 100, so the line breaks after
    // "the". The space at the break belongs to neither line. The second line's top is 50 + 20 =
    // 70.
    const auto lines = layoutText("eat the prey now", box, TextAnchor::UpperLeft, true, monospace());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, U"eat the");
    EXPECT_EQ(lines[1].text, U"prey now");
    EXPECT_FLOAT_EQ(lines[1].y, 70.0f);

    struct Case {
        TextAnchor anchor;
        float x, y;
    } cases[] = {
        {TextAnchor::UpperLeft, 100, 50},   {TextAnchor::MiddleCenter, 130, 90},
        {TextAnchor::LowerRight, 160, 130}, {TextAnchor::UpperRight, 160, 50},
    };
    // "Menu" is 40 by 20, which leaves 60 pixels spare across the box and 80 down. Centring adds
    // half of that to the box's corner (100 + 30, 50 + 40); the lower right anchor adds all of it
    // (160, 130).
    for (const Case& c : cases) {
        const auto one = layoutText("Menu", box, c.anchor, true, monospace());
        ASSERT_EQ(one.size(), 1u);
        EXPECT_FLOAT_EQ(one[0].x, c.x) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(one[0].y, c.y) << static_cast<int>(c.anchor);
    }
    // Without wrap only line breaks start lines; a word longer than the box is cut.
    EXPECT_EQ(layoutText("a very long line\nnext", box, TextAnchor::UpperLeft, false, monospace()).size(), 2u);
    // 25 letters with no space to break at: lines of 10, 10 and 5.
    const auto cut = layoutText("abcdefghijklmnopqrstuvwxy", box, TextAnchor::UpperLeft, true, monospace());
    ASSERT_EQ(cut.size(), 3u);
    EXPECT_EQ(cut[0].text.size(), 10u);
}

TEST(TextLayout, AnEllipsisKeepsTheTextInsideItsBox) {
    const Rect box{0, 0, 100, 40};  // ten characters, two lines
    struct Case {
        const char* text;
        bool wrap;
        std::vector<std::u32string> lines;
    } cases[] = {
        {"Snow Leopard", false, {U"Snow Leop\u2026"}},
        {"Tiger", false, {U"Tiger"}},
        {"Snow Leopard", true, {U"Snow", U"Leopard"}},
        {"the snow leopard hunts at dusk", true, {U"the snow", U"leopard\u2026"}},
        {"Sabretooth", true, {U"Sabretooth"}},
        {"Sabretooth!", true, {U"Sabretooth", U"!"}},
        {"Sabretooth the Great", true, {U"Sabretooth", U"the Great"}},
        {"Sabretooth the Greatest", true, {U"Sabretooth", U"the\u2026"}},
        {"Sabretoothed tiger", false, {U"Sabretoot\u2026"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The last argument turns the ellipsis on; the layouts in the test above leave it out.
        const auto lines = layoutText(c.text, box, TextAnchor::UpperLeft, c.wrap, monospace(), true);
        std::vector<std::u32string> got;
        for (const TextLine& l : lines) {
            got.push_back(l.text);
            EXPECT_LE(l.width, box.width);
            // A line's y is its top edge, so its bottom is one line height further down.
            EXPECT_LE(l.y + 20.0f, box.yMax());
        }
        EXPECT_EQ(got, c.lines);
    }
}

TEST(TextLayout, AVeryLongNameBreaksIntoBoxWideLinesOrOneCutLine) {
    const std::string name(32000, 'x');
    const Rect box{0, 0, 100, 40};
    // Without the ellipsis the box's height drops no lines: 32000 / 10 gives 3200 of them, though
    // only two fit in 40 pixels.
    const auto wrapped = layoutText(name, box, TextAnchor::UpperLeft, true, monospace());
    ASSERT_EQ(wrapped.size(), 3200u);
    EXPECT_EQ(wrapped.back().text.size(), 10u);
    EXPECT_FLOAT_EQ(wrapped.back().y, 3199 * 20.0f);
    const auto cut = layoutText(name + " tail", box, TextAnchor::MiddleCenter, false, monospace(), true);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].text, std::u32string(9, U'x') + U"\u2026");
}

TEST(TextLayout, AnUnchangedTextIsLaidOutOnceAndForgottenWhenNoLongerDrawn) {
    TextLayoutCache cache;
    const TextLayoutCache::Style style{28, TextAnchor::MiddleLeft, true, true};
    const std::string name(1 << 20, 'x');
    for (int frame = 0; frame < 3; ++frame) {
        // A megabyte of text makes a repeated layout costly. The lines come back by reference and
        // are read before endFrame, the call that lets entries go.
        const auto& lines = cache.lines(name, 100, 40, style, monospace());
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_FLOAT_EQ(lines[0].y, 0.0f) << "lines are kept relative to the box";
        cache.endFrame();
    }
    EXPECT_EQ(cache.layoutsMade(), 1u);
    // Any change of text, box or style is a new layout.
    cache.lines(name + "y", 100, 40, style, monospace());
    // Each of these calls differs from the first in one thing only: the text, the width, then one
    // flag of the style. One layout from the loop and three here make four.
    cache.lines(name, 120, 40, style, monospace());
    cache.lines(name, 100, 40, {28, TextAnchor::MiddleLeft, false, true}, monospace());
    EXPECT_EQ(cache.layoutsMade(), 4u);
    // The <= runs endFrame kKeepFrames + 1 times with no text asked for in between, which outlasts
    // the keeping time of all the entries.
    for (std::uint64_t i = 0; i <= TextLayoutCache::kKeepFrames; ++i) cache.endFrame();
    EXPECT_EQ(cache.size(), 0u);
}

TEST(TextLayout, DecodesUtf8AndSurvivesBrokenBytes) {
    EXPECT_EQ(decodeUtf8("Grüße ♥"), U"Grüße ♥");
    // The literal is split because a hex escape takes in every hex digit after it: "\xffb" would
    // be read as one escape.
    EXPECT_EQ(decodeUtf8("a\xff" "b"), U"a\uFFFDb");
    // These are the first two of the heart's three bytes; each stray byte gets its own replacement
    // character.
    EXPECT_EQ(decodeUtf8("\xe2\x99"), U"\uFFFD\uFFFD");  // cut short at the end
}

TEST(TouchControls, StickMovesTheAxesAndButtonsPressKeys) {
    Engine engine;
    // The size is set before any control's position is asked for, and the point {640, 300} below
    // is chosen for this screen.
    Screen::setSize(1280, 720);
    InputSystem& input = engine.system<InputSystem>();
    TouchControls touch;
    const glm::vec2 stick = touch.stickCentre();
    ASSERT_TRUE(touch.fingerDown(1, stick, input));
    // A push of one whole radius is full deflection, so the horizontal axis reads exactly 1 and
    // the vertical stays 0.
    touch.fingerMove(1, stick + glm::vec2(touch.stickRadius(), 0.0f), input);  // full right
    const auto& attack = touch.buttons().front();
    ASSERT_TRUE(touch.fingerDown(2, touch.buttonCentre(attack), input));
    EXPECT_FALSE(touch.fingerDown(3, {640, 300}, input));  // the middle of the screen is the game's
    // Touches are handed to the input system between steps; the axes and the key's down and up
    // edges are read after the step that follows.
    engine.step(1.0 / 60.0);
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 0.0f);
    EXPECT_TRUE(Input::getKeyDown(attack.key));
    touch.fingerUp(1, input);
    touch.fingerUp(2, input);
    engine.step(1.0 / 60.0);
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(Input::getKeyUp(attack.key));
}

TEST(SoundSynth, EverySoundIsAudibleBoundedAndEndsQuietly) {
    for (const SynthSound& s : standardSounds()) {
        ASSERT_FALSE(s.samples.empty()) << s.name;
        int peak = 0;
        double energy = 0;
        for (const std::int16_t v : s.samples) {
            // Widened to int first, since the magnitude of -32768 does not fit in 16 bits.
            peak = std::max(peak, std::abs(static_cast<int>(v)));
            energy += static_cast<double>(v) * v;
        }
        EXPECT_GT(peak, 3000) << s.name;
        // The root mean square catches a sound that is almost silent but for one spike, which the
        // peak check alone would pass.
        EXPECT_GT(std::sqrt(energy / s.samples.size()), 200.0) << s.name;
        if (isAmbient(kindForName(s.name))) {
            // A loop runs from its last sample straight into its first: that step must be no
            // bigger than the sound's own steps, or every turn of the loop clicks.
            double step = 0;
            // Sums the jumps between neighbouring samples to get the mean jump. With a mean of
            // 100, the seam between last and first sample may be up to 4 * 100 + 50 = 450.
            for (std::size_t i = 1; i < s.samples.size(); ++i) step += std::abs(s.samples[i] - s.samples[i - 1]);
            step /= static_cast<double>(s.samples.size() - 1);
            EXPECT_LE(std::abs(s.samples.back() - s.samples.front()), 4.0 * step + 50.0) << s.name << " clicks as it loops";
            EXPECT_GE(s.seconds(), 3.0f) << s.name << " is too short a loop not to be heard repeating";
            // Loops skip the checks below, which are for sounds played once: a near-silent last
            // sample and at most two seconds.
            continue;
        }
        EXPECT_LT(std::abs(static_cast<int>(s.samples.back())), 200) << s.name << " ends with a click";
        EXPECT_LE(s.seconds(), 2.0f) << s.name;
    }
    // Clips known only by name get a sound of their kind and length.
    struct Case {
        const char* name;
        SoundKind kind;
    } cases[] = {{"WoodSound", SoundKind::Wood},  {"hurtVoice", SoundKind::Roar}, {"btnClick", SoundKind::Click},
                 {"TreeFall", SoundKind::TreeFall}, {"typeSound", SoundKind::Tick}, {"metalHit", SoundKind::Metal},
                 {"forestBirds", SoundKind::Birds}, {"riverWater", SoundKind::Water}, {"windGusts", SoundKind::Wind}};
    for (const Case& c : cases) EXPECT_EQ(kindForName(c.name), c.kind) << c.name;
    // The length comes from the caller, with 10 ms allowed for rounding to whole samples.
    EXPECT_NEAR(synthesizeFor("grassStep", 0.5f).seconds(), 0.5f, 0.01f);
}

}  // namespace
}  // namespace apex
