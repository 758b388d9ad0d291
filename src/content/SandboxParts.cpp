/*
 * Moves and reports the Sandbox's side shows. The two circling parts advance an angle by speed
 * over radius, one steering a character controller towards a moving point, the other setting its
 * position outright on the terrain. The collision and button handlers log what happened, and the
 * ground helper gives 0 where there is no terrain.
 */
#include "content/SandboxParts.h"

#include <cmath>
#include <cstdio>

#include "platform/input/Screen.h"
#include "platform/physics/physics.h"
#include "platform/render/AnimalPose.h"
#include "platform/render/SkinnedAnimal.h"
#include "platform/ui/Gui.h"

namespace apex::content {
namespace {

std::string seconds(const double t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f s", t);
    return buf;
}

float groundAt(const float x, const float z) {
    if (const Terrain* t = Terrain::active()) return t->sampleHeight({x, 0.0f, z});
    return 0.0f;
}

AnimalPose* poseOf(GameObject& o) { return o.getComponentInChildren<AnimalPose>(); }

}  // namespace

void SandboxWalker::start() { controller_ = gameObject().getComponent<CharacterController>(); }

void SandboxWalker::update() {
    if (!controller_) return;
    // Speed over radius is radians per second, so radius must not be 0: 3 / 8 gives 0.375, a lap
    // in about 16.8 seconds. The point moves on at this pace even when something holds the walker
    // up.
    angle_ += speed / radius * Time::deltaTime();
    const glm::vec3 target(radius * std::cos(angle_), 0.0f, radius * std::sin(angle_));
    glm::vec3 to = target - transform().position();
    to.y = 0.0f;
    // Within a thousandth of a unit there is no useful direction to normalise.
    if (glm::dot(to, to) < 1e-6f) return;
    const glm::vec3 dir = glm::normalize(to);
    transform().setRotation(glm::quatLookAt(dir, glm::vec3(0, 1, 0)));
    controller_->simpleMove(dir * speed);
}

void SandboxGate::onTriggerEnter(Collider& other) {
    ++passes;
    logDebug("Gate: " + other.gameObject().name() + " came through (" + std::to_string(passes) + ") at " +
             seconds(Time::timeAsDouble()));
}

void SandboxGate::onTriggerExit(Collider& other) { logDebug("Gate: " + other.gameObject().name() + " left the gate"); }

void SandboxCrate::onCollisionEnter(const Collision& hit) {
    if (landed_) return;
    landed_ = true;
    logDebug("Crate landed on " + (hit.gameObject ? hit.gameObject->name() : std::string("something")) + " at " +
             seconds(Time::timeAsDouble()));
}

void SandboxCounter::awake() { onMessage("press", [this] { press(); }); }

void SandboxCounter::press() {
    ++presses;
    if (status) status->text = "Presses: " + std::to_string(presses);
    logDebug("Sandbox button pressed (" + std::to_string(presses) + ")");
}

void StandOnGround::start() {
    glm::vec3 p = transform().position();
    p.y = groundAt(p.x, p.z) + lift;
    transform().setPosition(p);
}

void WalkInCircle::update() {
    angle_ += speed / radius * Time::deltaTime();
    const glm::vec2 p = centre + radius * glm::vec2(std::cos(angle_), std::sin(angle_));
    transform().setPosition({p.x, groundAt(p.x, p.y), p.y});
    // The way ahead is the derivative of (cos, sin), already of unit length: at angle 0 the animal
    // stands on the +X side of the centre and faces +Z.
    transform().setRotation(glm::quatLookAt(glm::vec3(-std::sin(angle_), 0.0f, std::cos(angle_)), glm::vec3(0, 1, 0)));
    if (AnimalPose* pose = poseOf(gameObject())) {
        pose->input.walk = true;
        pose->input.vertical = 1.0f;
    }
    // The fade is asked for only while another clip is playing, not on every frame.
    if (SkinnedAnimal* animal = gameObject().getComponentInChildren<SkinnedAnimal>(); animal && animal->playing() != gait)
        animal->crossFade(gait, 0.3f);
}

void KeepBiting::update() {
    timer_ -= Time::deltaTime();
    if (timer_ > 0.0f) return;
    timer_ = every;
    // One number serves both kinds of animal, so a posed and a rigged one take turns alike.
    const int variant = variant_++ % 2;
    if (AnimalPose* pose = poseOf(gameObject())) pose->attack(variant);
    if (SkinnedAnimal* animal = gameObject().getComponentInChildren<SkinnedAnimal>())
        animal->playOnce(variant == 0 ? "attack1" : "attack2");
}

void SandboxHudFrame::drawImmediateGui() {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    GuiStyle title;
    title.fontSize = 16;
    title.bold = true;
    title.textColor = {1.0f, 0.95f, 0.8f, 1.0f};
    // Measured back from the far corner: at 1280 by 720 the box runs from 950, 614 to 1270, 710.
    Gui::box({w - 330.0f, h - 106.0f, 320.0f, 96.0f}, caption, title);
    GuiStyle small;
    small.fontSize = 13;
    small.textColor = {0.9f, 0.92f, 1.0f, 1.0f};
    small.alignment = TextAnchor::UpperCenter;
    small.wordWrap = true;
    Gui::label({w - 320.0f, h - 80.0f, 300.0f, 68.0f}, hint, small);
}

}  // namespace apex::content
