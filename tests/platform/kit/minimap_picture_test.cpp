// The map panel shows what the minimap camera draws, set up from a scene file alone.

#include <gtest/gtest.h>

#include "KitScene.h"
#include "platform/anim/Animator.h"
#include "platform/anim/anim.h"
#include "platform/physics/Layers.h"
#include "platform/render/Camera.h"
#include "platform/render/render.h"
#include "platform/scenefile/SceneFile.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ui.h"

namespace apex {
namespace {

// The minimap camera is named nowhere: the picture finds the scene's one. The panel's
// animator has no controller of its own; the tween gives it the "Open" bool.
constexpr const char* kMapScene = R"(
[[object]]
name = "Main Camera"
tag = "MainCamera"
[[object.component]]
type = "Camera"

[[object]]
name = "MapCanvas"
[[object.component]]
type = "Canvas"

[[object]]
name = "mapPnl"
parent = "MapCanvas"
[[object.component]]
type = "RectTransform"
anchoredPosition = [16, -16]
[[object.component]]
type = "Image"
[[object.component]]
type = "MinimapPicture"
pictureSize = 128
[[object.component]]
type = "Animator"
[[object.component]]
type = "PanelTween"
closedOffset = [-300, 0]
startOpen = true
duration = 0.2

[[object]]
name = "MinimapCam"
[[object.component]]
type = "Camera"
orthographic = true
[[object.component]]
type = "MinimapCamera"

[[object]]
name = "CutAway"
active = false
[[object.component]]
type = "Camera"
depth = 1
)";

TEST(MinimapPicture, AMapPanelFromAFileShowsTheMinimapCamerasPictureAndSlides) {
    registerSceneTypes();
    registerUiTypes();
    registerKitTypes();
    registerAnimTypes();
    Engine engine;
    const SceneFileRead read = SceneFile::parse(kMapScene, "map.toml", nullptr);
    ASSERT_TRUE(read.file) << read.error;
    read.file->build();
    engine.step(test::kFrame);

    const Camera& map = *engine.find("MinimapCam")->getComponent<Camera>();
    const Camera& world = *engine.find("Main Camera")->getComponent<Camera>();
    GameObject& panel = *engine.findByPath("MapCanvas/mapPnl");
    ASSERT_TRUE(map.targetTexture);
    EXPECT_EQ(map.targetTexture->width, 128);
    EXPECT_EQ(panel.getComponent<Image>()->sprite.texture, map.targetTexture);
    EXPECT_EQ(world.cullingMask & layerBit(kMinimapLayer), 0u);  // the world view leaves the markers out
    EXPECT_NE(map.cullingMask & layerBit(kMinimapLayer), 0u);
    // A cut-away camera switched on later leaves them out too, or the flags hang in its sky.
    GameObject& cutAway = *engine.findByPath("CutAway");
    cutAway.setActive(true);
    engine.step(test::kFrame);
    EXPECT_EQ(cutAway.getComponent<Camera>()->cullingMask & layerBit(kMinimapLayer), 0u);

    Animator& animator = *panel.getComponent<Animator>();
    ASSERT_TRUE(animator.hasParameter("Open"));
    EXPECT_TRUE(animator.getBool("Open"));
    animator.setBool("Open", false);
    engine.runSeconds(0.3);
    EXPECT_EQ(panel.getComponent<RectTransform>()->anchoredPosition, glm::vec2(-284.0f, -16.0f));

    // The map camera switched off: the picture goes rather than freezing on its last frame.
    GameObject& camera = *engine.find("MinimapCam");
    camera.setActive(false);
    engine.step(test::kFrame);
    EXPECT_FALSE(panel.getComponent<Image>()->enabled());
    camera.setActive(true);
    engine.step(test::kFrame);
    EXPECT_TRUE(panel.getComponent<Image>()->enabled());
}

}  // namespace
}  // namespace apex
