// Rect layout: anchors, pivots and canvas scaling on two screens.

#include <gtest/gtest.h>

#include "UiScene.h"

namespace apex {
namespace {

using test::makeCanvas;

// Position and size are in canvas units, the expected rectangles in screen pixels. The second
// screen is twice the first in both directions, so each expected number doubles.
struct LayoutCase {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    Rect at1280x720;
    Rect at2560x1440;
};

class LayoutTest : public ::testing::Test {
protected:
    // The screen size is shared by all tests in the program, so it is put back for the next one.
    void TearDown() override { Screen::setSize(1280, 720); }
    Engine engine;
};

TEST_F(LayoutTest, AnchorsPlaceElementsOnEveryScreenSize) {
    // For the bottom-right case the anchor is at (1280, 720), the position moves the pivot to
    // (1270, 710), and a pivot of (1, 1) puts the top-left corner at (1170, 660). Where the
    // anchors span the parent, the size is added to the span: 1280 - 20 = 1260.
    const LayoutCase cases[] = {
        {"top-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}, {20, 40, 200, 100}},
        {"bottom-right corner, pivot on its own corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50},
         {1170, 660, 100, 50}, {2340, 1320, 200, 100}},
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {540, 310, 200, 100},
         {1080, 620, 400, 200}},
        {"stretched with a 10 px inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 1260, 700},
         {20, 20, 2520, 1400}},
        {"a bar across the top", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 40}, {0, 5, 1280, 40}, {0, 10, 2560, 80}},
    };
    for (const auto& c : cases) {
        GameObject& canvas = makeCanvas(engine);
        GameObject& o = engine.createObject("e");
        o.setParent(&canvas, false);
        auto& r = o.addComponent<RectTransform>();
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        r.anchoredPosition = c.position;
        r.sizeDelta = c.size;
        // No frame runs between the resize and the check, so screenRect must follow the current
        // screen size at once.
        Screen::setSize(1280, 720);
        EXPECT_EQ(r.screenRect(), c.at1280x720) << c.what;
        Screen::setSize(2560, 1440);
        EXPECT_EQ(r.screenRect(), c.at2560x1440) << c.what;
    }
}

TEST_F(LayoutTest, ChildrenAreLaidOutInsideTheirParent) {
    GameObject& canvas = makeCanvas(engine);
    GameObject& panel = test::makeElement(canvas, "Panel", {100, 100}, {400, 200});
    GameObject& child = engine.createObject("Child");
    child.setParent(&panel, false);
    auto& r = child.addComponent<RectTransform>();
    r.anchorMin = {1, 0};
    r.anchorMax = {1, 1};
    r.pivot = {1, 0.5f};
    r.sizeDelta = {50, -20};
    // The panel spans x 100 to 500 and y 100 to 300. The child hangs on its right edge, 500 - 50 =
    // 450, and is 200 - 20 = 180 high around the middle at 200, so it starts at 110.
    EXPECT_EQ(r.screenRect(), (Rect{450, 110, 50, 180}));
    Screen::setSize(640, 360);
    EXPECT_EQ(r.screenRect(), (Rect{225, 55, 25, 90}));
}

TEST_F(LayoutTest, OtherAspectRatiosFollowTheMatchFactor) {
    GameObject& canvas = makeCanvas(engine);
    auto& r = *test::makeElement(canvas, "Box", {0, 0}, {100, 100}).getComponent<RectTransform>();
    Screen::setSize(1920, 720);  // a wide phone: 1.5 times wider, as tall
    Canvas& c = *canvas.getComponent<Canvas>();
    c.matchWidthOrHeight = 0.0f;
    EXPECT_FLOAT_EQ(r.screenRect().width, 150.0f);
    c.matchWidthOrHeight = 1.0f;
    EXPECT_FLOAT_EQ(r.screenRect().width, 100.0f);
    c.matchWidthOrHeight = 0.5f;
    // Halfway is the geometric mean of the scales 1.5 and 1, about 1.225, not their average of
    // 1.25.
    EXPECT_NEAR(r.screenRect().width, 100.0f * std::sqrt(1.5f), 1e-3f);
    EXPECT_EQ(canvas.getComponent<RectTransform>()->screenRect(), (Rect{0, 0, 1920, 720}))
        << "the canvas covers the screen";
}

TEST_F(LayoutTest, FillAmountStaysBetweenEmptyAndFull) {
    // NaN is neither below 0 nor above 1, so plain range checks would let it through. It has to
    // read as empty.
    const std::pair<float, float> cases[] = {
        {0.25f, 0.25f}, {-0.5f, 0.0f}, {1.5f, 1.0f}, {std::nanf(""), 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}};
    Image& image = engine.createObject("bar").addComponent<Image>();
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f) << "a new image is full";
    for (const auto& [set, expected] : cases) {
        image.setFillAmount(set);
        EXPECT_FLOAT_EQ(image.fillAmount(), expected) << "set to " << set;
    }
    // A recharge loop adding small steps ends exactly full.
    image.setFillAmount(0.0f);
    // Fifty steps of 0.025 come to 1.25, so the last ones push against the upper limit, and
    // rounding in the sum cannot leave the bar just short of full.
    for (int i = 0; i < 50; ++i) image.setFillAmount(image.fillAmount() + 0.025f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
}

}  // namespace
}  // namespace apex
