#include "content/WorldScenes.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "content/TerrainBuilder.h"
#include "content/UiBuilder.h"
#include "platform/core/core.h"
#include "platform/physics/physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "shell/loadingPanel.h"
#include "shell/test.h"

namespace apex::content {

namespace {

struct WorldLook {
    const char* name;
    const char* mode;
    glm::vec3 ground;
    glm::vec3 skyTop;
    glm::vec3 skyHorizon;
    glm::vec3 prop;  // trees or ice rocks
    bool trees;
    const char* greeting;  // on the cover as the world opens
};

float rolling(const float x, const float z) { return 1.2f * std::sin(0.11f * x) * std::cos(0.09f * z); }

void buildGround(const WorldLook& look) {
    const auto ground = TerrainData::fromFunction(97, 97, 1.0f, glm::vec3(0.0f), rolling);
    buildTerrain(ground, look.ground);

    GameObject& sun = GameObject::create("Sun");
    sun.addComponent<Light>().setDirection(glm::normalize(glm::vec3(0.8f, -1.4f, -0.6f)));
    GameObject& cam = GameObject::create("Main Camera");
    cam.setTag("MainCamera");
    Camera& camera = cam.addComponent<Camera>();
    camera.skyTop = look.skyTop;
    camera.skyHorizon = look.skyHorizon;
    cam.transform().setPosition({0.0f, 9.0f, 20.0f});
    cam.transform().lookAt({0.0f, 1.0f, 0.0f});

    const MaterialRef trunk = Material::make(glm::vec3(0.35f, 0.22f, 0.12f), "Trunk");
    const MaterialRef crown = Material::make(look.prop, "Crown");
    for (int i = 0; i < 14; ++i) {
        const float a = static_cast<float>(i) * 2.4f;
        const float r = 9.0f + static_cast<float>(i % 5) * 4.0f;
        const glm::vec3 at(r * std::cos(a), 0.0f, r * std::sin(a) - 6.0f);
        GameObject& prop = GameObject::create(look.trees ? "Tree" : "Ice");
        prop.transform().setPosition({at.x, rolling(at.x, at.z), at.z});
        if (look.trees) {
            GameObject& t = GameObject::create("Trunk");
            t.setParent(&prop, false);
            t.addComponent<MeshRenderer>(Mesh::cylinder(0.25f, 0.2f, 2.0f), trunk);
            GameObject& c = GameObject::create("Leaves");
            c.setParent(&prop, false);
            c.transform().localPosition = {0, 1.6f, 0};
            c.addComponent<MeshRenderer>(Mesh::cone(1.4f, 3.6f), crown);
        } else {
            prop.transform().localScale = glm::vec3(0.8f + static_cast<float>(i % 3) * 0.5f);
            prop.addComponent<MeshRenderer>(Mesh::sphere(1.0f), crown);
        }
    }
}

void buildHud(const WorldLook& look) {
    GameObject& canvas = uiCanvas("Canvas");
    auto& loader = canvas.addComponent<shell::test>();
    const Handle<shell::test> scenes(loader);

    Image& bar = uiImage(canvas, "TitlePnl", {0.5f, 0}, {0, 24}, {620, 120}, colours::panel);
    bar.sprite.cornerRadius = 22.0f;
    Text& title = uiText(bar.gameObject(), "Title", look.name, {0.5f, 0}, {0, 10}, {580, 60}, 48);
    title.bold = true;
    uiText(bar.gameObject(), "Mode", look.mode, {0.5f, 0}, {0, 70}, {580, 36}, 22, TextAnchor::MiddleCenter,
           colours::muted);

    // The home button loads build position 0, the main menu; again goes through position 1,
    // the loading screen, which sends the player back to the world last chosen.
    uiIconButton(canvas, "homeBtn", "home", {0, 0}, {24, 24}, 72, [scenes] { if (scenes) scenes->Scene(); });
    uiButton(canvas, "againBtn", "PLAY AGAIN", {1, 1}, {-24, -24}, {260, 76}, [scenes] { if (scenes) scenes->Scene1(); },
             colours::accent, 28);

    GameObject& cover = uiCanvas("Cover", 5);
    cover.addComponent<shell::loadingPanel>();
    Image& banner = uiImage(cover, "Banner", {0.5f, 0.5f}, {0, 60}, {720, 110}, colours::panel);
    banner.sprite.cornerRadius = 22.0f;
    banner.raycastTarget = false;
    uiText(banner.gameObject(), "Text", look.greeting,
           {0.5f, 0.5f}, {0, 0}, {680, 90}, 26);
}

}  // namespace

void buildJungle(Scene&) {
    const WorldLook look{"Jungle", "Quest run", {0.30f, 0.55f, 0.22f}, {0.20f, 0.45f, 0.75f}, {0.70f, 0.85f, 0.80f},
                         {0.12f, 0.42f, 0.16f}, true,
                         "The jungle quests are on their way. Until then, enjoy the view."};
    buildGround(look);
    buildHud(look);
}

void buildSnow(Scene&) {
    const WorldLook look{"Snow", "Free roam", {0.74f, 0.78f, 0.86f}, {0.35f, 0.50f, 0.72f}, {0.85f, 0.90f, 0.96f},
                         {0.70f, 0.82f, 0.95f}, false,
                         "The free-roam hunt is on its way. Until then, enjoy the view."};
    buildGround(look);
    buildHud(look);
}

}  // namespace apex::content
