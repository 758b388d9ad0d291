// The stage behind the menus: a dusk backdrop, a floor and the platform on which the
// player's animal turns. The shop dresses this animal.

#include <glm/gtc/quaternion.hpp>

#include "content/MainMenuSceneParts.h"
#include "platform/core/core.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "shop/PlatformTurn.h"

namespace apex::content {

Stage buildStage(const shop::ShopCatalogue& catalogue) {
    Stage stage;
    GameObject& root = GameObject::create("Stage");

    GameObject& cam = GameObject::create("Main Camera");
    cam.setParent(&root, false);
    cam.setTag("MainCamera");
    Camera& camera = cam.addComponent<Camera>();
    camera.fieldOfView = 42.0f;
    camera.skyTop = {0.04f, 0.05f, 0.10f};
    camera.skyHorizon = {0.20f, 0.17f, 0.28f};
    cam.transform().setPosition({0.0f, 2.4f, 6.9f});
    cam.transform().lookAt({0.35f, 0.85f, 0.0f});

    GameObject& sun = GameObject::create("Sun");
    sun.setParent(&root, false);
    Light& light = sun.addComponent<Light>();
    light.setDirection(glm::normalize(glm::vec3(-0.6f, -1.4f, -0.9f)));
    light.color = {1.0f, 0.93f, 0.85f};
    light.intensity = 1.1f;

    GameObject& floor = GameObject::create("Floor");
    floor.setParent(&root, false);
    floor.addComponent<MeshRenderer>(Mesh::plane(240.0f, 240.0f), Material::make(glm::vec3(0.11f, 0.11f, 0.17f), "StageFloor"));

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
