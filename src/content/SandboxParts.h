#pragma once
// The engine at work in the Sandbox scene: a walker that circles through a gate, a crate
// that falls, a press counter on the panel, and animals that stand, walk round and bite.

#include <string>

#include <glm/glm.hpp>

#include "platform/core/core.h"
#include "platform/ui/Text.h"

namespace apex {
class CharacterController;
}

namespace apex::content {

// Walks a circle round the middle of the field, through the gate, at a steady pace.
class SandboxWalker final : public Component {
public:
    float radius = 8.0f;
    float speed = 3.0f;

    void describe(FieldList& f) override {
        f.add("radius", radius);
        f.add("speed", speed);
    }
    void start() override;
    void update() override;

private:
    CharacterController* controller_ = nullptr;
    float angle_ = 0.0f;
};

// Logs every body that comes through it.
class SandboxGate final : public Component {
public:
    int passes = 0;
    void describe(FieldList& f) override { f.add("passes", passes); }
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

// Logs the first thing it lands on.
class SandboxCrate final : public Component {
public:
    void onCollisionEnter(const Collision& hit) override;

private:
    bool landed_ = false;
};

// Counts the panel button's presses (its message "press") and shows them on `status`.
class SandboxCounter final : public Component {
public:
    Handle<Text> status;
    int presses = 0;
    void describe(FieldList& f) override {
        f.add("status", status);
        f.add("presses", presses);
    }
    void awake() override;
    void press();
};

// Puts its object on the ground, `lift` above it, once the scene's terrain exists.
class StandOnGround final : public Component {
public:
    float lift = 0.0f;
    void describe(FieldList& f) override { f.add("lift", lift); }
    void start() override;
};

// Walks its animal round a circle, head first.
class WalkInCircle final : public Component {
public:
    glm::vec2 centre{0.0f};
    float radius = 3.0f;
    float speed = 1.4f;  // units per second
    std::string gait = "walk";  // the clip a rigged animal plays meanwhile
    float startAngle = 0.0f;    // radians round the circle at the start

    void describe(FieldList& f) override {
        f.add("centre", centre);
        f.add("radius", radius);
        f.add("speed", speed);
        f.add("gait", gait);
        f.add("startAngle", startAngle);
    }
    void start() override { angle_ = startAngle; }
    void update() override;

private:
    float angle_ = 0.0f;
};

// Bites again every so often, alternating its two attacks.
class KeepBiting final : public Component {
public:
    float every = 1.4f;
    void describe(FieldList& f) override { f.add("every", every); }
    void update() override;

private:
    float timer_ = 0.3f;
    int variant_ = 0;
};

// A frame round the screen's edge and a caption, drawn fresh every GUI pass.
class SandboxHudFrame final : public Component {
public:
    std::string caption = "Sandbox";
    std::string hint;
    void describe(FieldList& f) override {
        f.add("caption", caption);
        f.add("hint", hint);
    }
    void drawImmediateGui() override;
};

}  // namespace apex::content
