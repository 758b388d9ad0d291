// Cameras: which draw, where their pictures go, and the rays and points they give game code.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraOrder.h"
#include "platform/render/Frustum.h"
#include "platform/render/RenderRegistry.h"

namespace apex {
namespace {

struct Cameras : ::testing::Test {
    Engine engine;
    Cameras() { Screen::setSize(1280, 720); }
    Camera& camera(const char* name, const bool main, const glm::vec4 rect = {0, 0, 1, 1}, const float depth = 0) {
        GameObject& o = engine.createObject(name);
        if (main) o.setTag("MainCamera");
        Camera& c = o.addComponent<Camera>();
        c.rect = rect;
        c.depth = depth;
        return c;
    }
    std::vector<Camera*> drawing() { return camerasToDraw(RenderRegistry::of(engine).cameras.items(), Camera::main()); }
};

TEST_F(Cameras, OnlyTheShownMainCameraFillsTheScreenAndTheMinimapDrawsOverIt) {
    Camera& shop = camera("ShopCamera", false, {0, 0, 1, 1}, 5);
    Camera& main = camera("Main Camera", true);
    Camera& minimap = camera("MinimapCamera", false, {0.75f, 0.0f, 0.25f, 0.25f}, 1);
    EXPECT_EQ(drawing(), (std::vector<Camera*>{&main, &minimap}));

    // The main camera's object hidden: another full-screen camera takes over; the minimap stays.
    main.gameObject().setActive(false);
    EXPECT_EQ(drawing(), (std::vector<Camera*>{&shop, &minimap}));
    minimap.gameObject().setActive(false);
    shop.setEnabled(false);
    EXPECT_TRUE(drawing().empty());
}

TEST_F(Cameras, MinimapRectangleIsInWindowPixelsFromTheTopLeft) {
    Camera& minimap = camera("Minimap", false, {0.75f, 0.0f, 0.25f, 0.25f});
    EXPECT_EQ(minimap.pixelRect(), glm::ivec4(960, 0, 320, 180));
    EXPECT_FLOAT_EQ(minimap.aspect(), 320.0f / 180.0f);
    Screen::setSize(1920, 1080);
    EXPECT_EQ(minimap.pixelRect(), glm::ivec4(1440, 0, 480, 270));
    Screen::setSize(1280, 720);
}

TEST_F(Cameras, RaysAndScreenPointsAgree) {
    Camera& c = camera("Main Camera", true);
    c.transform().localPosition = {0, 10, 20};
    c.transform().lookAt({0, 0, 0});
    // The centre of the screen looks where the camera looks.
    const Ray centre = c.screenPointToRay({640, 360});
    EXPECT_NEAR(glm::dot(centre.direction, glm::normalize(glm::vec3(0, -10, -20))), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::length(centre.direction), 1.0f, 1e-5f);
    // A point above the target is higher on the screen: smaller y, as all pixel points are.
    const glm::vec3 target = c.worldToScreenPoint({0, 0, 0});
    const glm::vec3 above = c.worldToScreenPoint({0, 2, 0});
    EXPECT_NEAR(target.x, 640.0f, 0.01f);
    EXPECT_NEAR(target.y, 360.0f, 0.01f);
    EXPECT_LT(above.y, target.y);
    EXPECT_NEAR(target.z, glm::length(glm::vec3(0, 10, 20)), 1e-3f);
    // Round trip: the ray through a point's screen position passes through the point.
    const glm::vec3 p(3, 1, -2);
    const glm::vec3 s = c.worldToScreenPoint(p);
    const Ray r = c.screenPointToRay({s.x, s.y});
    const glm::vec3 toP = p - r.origin;
    EXPECT_LT(glm::length(toP - r.direction * glm::dot(toP, r.direction)), 1e-3f);
    // Viewport points: (0, 0) is the top-left corner of the camera's rectangle.
    const Ray corner = c.viewportPointToRay({0, 0});
    const Ray screenCorner = c.screenPointToRay({0, 0});
    EXPECT_NEAR(glm::dot(corner.direction, screenCorner.direction), 1.0f, 1e-5f);
    EXPECT_GT(corner.direction.y, centre.direction.y);
    // Behind the camera reads negative depth.
    EXPECT_LT(c.worldToScreenPoint({0, 20, 40}).z, 0.0f);
}

// The sun's box lies across the ground at a slant: a stretch of ground whose sphere
// touches it may still lie wholly outside, and the box test must tell them apart.
TEST(Frustums, ABoxOutsideASlantedVolumeIsToldFromOneThatOverlapsIt) {
    const glm::mat4 sun = glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, -50.0f, 50.0f) *
                          glm::lookAt(glm::vec3(0), glm::normalize(glm::vec3(1.0f, -1.0f, 0.0f)), glm::vec3(0, 1, 0));
    const Frustum f = Frustum::fromMatrix(sun);
    struct Case {
        glm::vec3 lo, hi;
        bool inside;
    };
    const Case cases[] = {
        {{-1, -1, -1}, {1, 1, 1}, true},          // around the middle
        {{16, -1, -5}, {24, 1, 5}, false},        // flat beside the slanted side, its corner near it
        {{13, -1, -5}, {21, 1, 5}, true},         // reaching over that side
        {{-5, -1, 12}, {5, 1, 20}, false},        // past the box's edge across
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lo.x << " " << c.lo.z);
        EXPECT_EQ(f.containsBox(c.lo, c.hi), c.inside);
    }
    // The first case outside: its sphere does reach the slanted side.
    const glm::vec3 lo = cases[1].lo, hi = cases[1].hi;
    EXPECT_TRUE(f.containsSphere((lo + hi) * 0.5f, glm::length(hi - lo) * 0.5f));
}

}  // namespace
}  // namespace apex
