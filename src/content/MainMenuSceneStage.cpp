// The stage behind the menus: a clearing in the late afternoon sun, with wooded hills
// behind, and the platform on which the player's animal turns. The shop dresses this animal.

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "content/MainMenuSceneParts.h"
#include "content/PlainTree.h"
#include "platform/core/core.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TerrainRenderer.h"
#include "platform/physics/TerrainData.h"
#include "shop/PlatformTurn.h"

namespace apex::content {
namespace {

// Flat where the stage stands, rising into wooded hills behind it.
float backdropHeight(const float x, const float z) {
    const float d = std::sqrt(x * x + z * z);
    const float rise = glm::smoothstep(7.0f, 40.0f, d);
    return rise * (4.0f + 2.5f * std::sin(x * 0.11f) * std::cos(z * 0.09f)) - 0.02f;
}

void buildBackdrop(GameObject& root) {
    GameObject& ground = GameObject::create("Backdrop");
    ground.setParent(&root, false);
    TerrainRenderer& terrain = ground.addComponent<TerrainRenderer>();
    terrain.data = TerrainData::fromFunction(65, 65, 2.0f, {0.0f, 0.0f, -36.0f}, backdropHeight);
    terrain.color = {0.40f, 0.60f, 0.27f};
    terrain.grassDensity = 0.6f;
    terrain.bushDensity = 0.04f;
    terrain.layers.dirtAmount = 0.35f;
    const MaterialRef bark = Material::make(glm::vec3(0.38f, 0.25f, 0.14f), "BackdropBark");
    const MaterialRef leaves = Material::make(glm::vec3(0.16f, 0.40f, 0.16f), "BackdropLeaves");
    for (int i = 0; i < 26; ++i) {
        // A loose ring of trees behind the stage, none between it and the camera.
        const float a = glm::radians(-170.0f + 160.0f * static_cast<float>(i) / 25.0f) + 0.13f * std::sin(i * 7.1f);
        const float r = 20.0f + 8.0f * (0.5f + 0.5f * std::sin(i * 3.7f)) + static_cast<float>(i % 3) * 7.0f;
        const glm::vec2 at(std::cos(a) * r, std::sin(a) * r - 4.0f);
        GameObject& tree = buildPlainTree("BackdropTree", bark, leaves, {1.7f, 4.6f, 2.6f});
        tree.setParent(&root, false);
        tree.transform().localPosition = {at.x, backdropHeight(at.x, at.y), at.y};
        tree.transform().localScale = glm::vec3(1.0f + 0.12f * static_cast<float>(i % 5));
    }
}

}  // namespace

Stage buildStage(const shop::ShopCatalogue& catalogue) {
    Stage stage;
    GameObject& root = GameObject::create("Stage");

    GameObject& cam = GameObject::create("Main Camera");
    cam.setParent(&root, false);
    cam.setTag("MainCamera");
    Camera& camera = cam.addComponent<Camera>();
    camera.fieldOfView = 42.0f;
    camera.farClipPlane = 300.0f;
    // A warm late afternoon over a clearing: the stage stands at its near edge.
    camera.skyTop = {0.22f, 0.40f, 0.72f};
    camera.skyHorizon = {0.95f, 0.82f, 0.66f};
    cam.transform().setPosition({0.0f, 2.4f, 6.9f});
    cam.transform().lookAt({0.35f, 0.85f, 0.0f});

    GameObject& sun = GameObject::create("Sun");
    sun.setParent(&root, false);
    Light& light = sun.addComponent<Light>();
    light.setDirection(glm::normalize(glm::vec3(0.55f, -0.75f, -0.7f)));
    light.color = {1.0f, 0.88f, 0.72f};
    light.intensity = 1.15f;
    RenderSettings& air = RenderSettings::current();
    air.fog = true;
    air.fogStart = 25.0f;
    air.fogEnd = 140.0f;
    air.ambientColor = {0.62f, 0.66f, 0.80f};
    // Shadows matter on the stage and just around it: the sharp map alone covers that.
    air.wideShadows = false;
    air.focusShadowSize = 24.0f;

    buildBackdrop(root);

    // Off to the right, so the menu panels on the left leave the animal in view.
    GameObject& platform = GameObject::create("PlatefomAnimator");
    platform.setParent(&root, false);
    platform.transform().localPosition = {1.35f, 0.0f, 0.0f};
    platform.transform().localRotation = glm::angleAxis(glm::radians(125.0f), glm::vec3(0, 1, 0));
    GameObject& disc = GameObject::create("Disc");
    disc.setParent(&platform, false);
    disc.addComponent<MeshRenderer>(Mesh::cylinder(1.35f, 1.3f, 0.18f),
                                    Material::make(glm::vec3(0.26f, 0.28f, 0.36f), "PlatformTop"));
    GameObject& rim = GameObject::create("Rim");
    rim.setParent(&platform, false);
    rim.transform().localPosition = {0.0f, -0.02f, 0.0f};
    rim.addComponent<MeshRenderer>(Mesh::cylinder(1.45f, 1.45f, 0.14f),
                                   Material::make(glm::vec3(0.85f, 0.55f, 0.12f), "PlatformRim"));
    Animator& animator = platform.addComponent<Animator>();
    animator.setController(shop::PlatformTurn::controller());
    platform.addComponent<shop::PlatformTurn>();
    stage.platform = animator;

    stage.model = shop::DisplayModelBuilder::build(catalogue, &platform);
    stage.model.root->transform().localPosition = {0.0f, 0.18f, 0.0f};
    stage.model.root->transform().localScale = glm::vec3(1.25f);
    return stage;
}

}  // namespace apex::content
