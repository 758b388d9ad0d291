#include "content/SandboxScene.h"
#include "content/SandboxScenePlay.h"

#include <cmath>
#include <cstdio>

#include "content/TerrainBuilder.h"
#include "content/UiBuilder.h"
#include "platform/core/core.h"
#include "platform/physics/physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

#if __has_include("content/SandboxScenery.h")
#include "content/SandboxScenery.h"
#define APEX_HAS_SCENERY 1
#endif

namespace apex::content {
namespace {

std::string seconds(const double t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f s", t);
    return buf;
}

// Walks a circle round the middle of the field, through the gate, at a steady pace.
class SandboxWalker final : public Component {
public:
    float radius = 8.0f;
    float speed = 3.0f;

    void start() override { controller_ = gameObject().getComponent<CharacterController>(); }
    void update() override {
        if (!controller_) return;
        angle_ += speed / radius * Time::deltaTime();
        const glm::vec3 target(radius * std::cos(angle_), 0.0f, radius * std::sin(angle_));
        glm::vec3 to = target - transform().position();
        to.y = 0.0f;
        if (glm::dot(to, to) < 1e-6f) return;
        const glm::vec3 dir = glm::normalize(to);
        transform().setRotation(glm::quatLookAt(dir, glm::vec3(0, 1, 0)));
        controller_->simpleMove(dir * speed);
    }

private:
    CharacterController* controller_ = nullptr;
    float angle_ = 0.0f;
};

class SandboxGate final : public Component {
public:
    int passes = 0;
    void onTriggerEnter(Collider& other) override {
        ++passes;
        logDebug("Gate: " + other.gameObject().name() + " came through (" + std::to_string(passes) + ") at " +
                 seconds(Time::timeAsDouble()));
    }
    void onTriggerExit(Collider& other) override { logDebug("Gate: " + other.gameObject().name() + " left the gate"); }
};

class SandboxCrate final : public Component {
public:
    void onCollisionEnter(const Collision& hit) override {
        if (landed_) return;
        landed_ = true;
        logDebug("Crate landed on " + (hit.gameObject ? hit.gameObject->name() : std::string("something")) + " at " +
                 seconds(Time::timeAsDouble()));
    }

private:
    bool landed_ = false;
};

class SandboxCounter final : public Component {
public:
    Handle<Text> status;
    int presses = 0;
    void press() {
        ++presses;
        if (status) status->text = "Presses: " + std::to_string(presses);
        logDebug("Sandbox button pressed (" + std::to_string(presses) + ")");
    }
};

float hills(const float x, const float z) { return 0.8f * std::sin(0.15f * x) * std::cos(0.12f * z); }

void buildWorld() {
    const auto ground = TerrainData::fromFunction(97, 97, 1.0f, glm::vec3(0.0f), hills);
    buildTerrain(ground, glm::vec3(0.42f, 0.62f, 0.28f));

    GameObject& sun = GameObject::create("Sun");
    sun.addComponent<Light>().setDirection(glm::normalize(glm::vec3(1.0f, -1.5f, -0.5f)));

    GameObject& cam = GameObject::create("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>();
    cam.transform().setPosition({0.0f, 14.0f, 22.0f});
    cam.transform().lookAt({0.0f, 0.0f, 0.0f});

    GameObject& walker = GameObject::create("Walker");
    walker.setTag("Player");
    walker.transform().setPosition({8.0f, hills(8.0f, 0.0f) + 1.2f, 0.0f});
    auto& controller = walker.addComponent<CharacterController>();
    controller.radius = 0.5f;
    controller.height = 2.0f;
    walker.addComponent<SandboxWalker>();
    walker.addComponent<MeshRenderer>(Mesh::capsule(0.5f, 1.0f), Material::make(glm::vec3(0.85f, 0.45f, 0.15f), "walker"));

    // The gate stands across the walker's circle, on the far side from its start.
    GameObject& gate = GameObject::create("Gate");
    gate.transform().setPosition({-8.0f, hills(-8.0f, 0.0f) + 1.0f, 0.0f});
    auto& volume = gate.addComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = {3.0f, 2.5f, 1.0f};
    gate.addComponent<SandboxGate>();
    gate.addComponent<MeshRenderer>(Mesh::box({3.0f, 2.5f, 1.0f}),
                                    Material::make(glm::vec4(0.3f, 0.6f, 1.0f, 0.35f), "gate"));

    GameObject& crate = GameObject::create("Crate");
    crate.transform().setPosition({2.0f, 10.0f, 3.0f});
    crate.addComponent<BoxCollider>().size = glm::vec3(1.0f);
    crate.addComponent<Rigidbody>().mass = 5.0f;
    crate.addComponent<SandboxCrate>();
    crate.addComponent<MeshRenderer>(Mesh::box(glm::vec3(1.0f)), Material::make(glm::vec3(0.55f, 0.38f, 0.2f), "crate"));
}

void buildPanel() {
    GameObject& canvas = uiCanvas("Canvas");
    Image& panel = uiImage(canvas, "Panel", {1.0f, 0.0f}, {-20.0f, 20.0f}, {300.0f, 230.0f}, colours::panel);
    uiText(panel.gameObject(), "Title", "Sandbox", {0.5f, 0.0f}, {0.0f, 12.0f}, {280.0f, 34.0f}, 26);
    Text& status = uiText(panel.gameObject(), "Status", "Presses: 0", {0.5f, 0.0f}, {0.0f, 52.0f}, {280.0f, 28.0f}, 20,
                          TextAnchor::MiddleCenter, colours::muted);
    auto& counter = canvas.addComponent<SandboxCounter>();
    counter.status = &status;
    const Handle<SandboxCounter> press(counter);
    uiButton(panel.gameObject(), "Button", "Press me", {0.5f, 0.0f}, {0.0f, 90.0f}, {220.0f, 52.0f},
             [press] { if (press) press->press(); });
    // A cool-down dial and a bar, the two kinds of fill the game's HUD uses.
    Image& dial = uiImage(panel.gameObject(), "Dial", {0.0f, 0.0f}, {30.0f, 160.0f}, {50.0f, 50.0f}, colours::good,
                          SpriteShape::Circle);
    dial.fillMethod = FillMethod::Radial360;
    dial.setFillAmount(0.65f);
    uiImage(panel.gameObject(), "BarBack", {0.0f, 0.0f}, {100.0f, 175.0f}, {170.0f, 20.0f}, glm::vec4(0, 0, 0, 0.5f));
    Image& bar = uiImage(panel.gameObject(), "Bar", {0.0f, 0.0f}, {100.0f, 175.0f}, {170.0f, 20.0f}, colours::bad);
    bar.setFillAmount(0.4f);
}

}  // namespace

void buildSandbox(Scene& scene) {
    buildWorld();
    buildPanel();
#ifdef APEX_HAS_SCENERY
    addSandboxScenery(scene);
#endif
    addSandboxPlay(scene);
}

}  // namespace apex::content
