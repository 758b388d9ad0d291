/*
 * Builds small physics scenes from live game objects and records what the simulation reports back.
 * The make functions create an object, place it and add its collider, then return a reference so
 * that a test can adjust it or attach more components. A contact log turns callbacks into text
 * lines in a journal owned by the test, while Walker drives a controller from inside the fixed
 * step. Tests create an Engine before calling these helpers.
 */
#pragma once
// Small helpers for physics tests: a terrain, colliders placed in one line, and a
// component that writes down every contact callback its object receives.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/physics/physics.h"

namespace apex::test {

constexpr double kFrame = 1.0 / 60.0;

// Writes "<label>:<event>:<other object>" lines.
class ContactLog : public Component {
public:
    // Not owned, so the vector must live as long as callbacks can arrive. While it is null no
    // lines are written, but the two vectors below still fill.
    std::vector<std::string>* journal = nullptr;
    std::string label;
    std::vector<Collision> collisions;
    std::vector<ControllerHit> controllerHits;

    void onTriggerEnter(Collider& other) override { note("enter", other); }
    void onTriggerStay(Collider& other) override { note("stay", other); }
    void onTriggerExit(Collider& other) override { note("exit", other); }
    void onCollisionEnter(const Collision& c) override {
        collisions.push_back(c);
        note("collision", *c.collider);
    }
    // Kept out of the journal, so counting journal lines sees only triggers and collisions.
    void onControllerHit(const ControllerHit& h) override { controllerHits.push_back(h); }

private:
    void note(const char* what, const Collider& other) {
        if (journal) journal->push_back(label + ":" + what + ":" + other.gameObject().name());
    }
};

inline ContactLog& logContacts(GameObject& o, std::vector<std::string>& journal) {
    auto& log = o.addComponent<ContactLog>();
    // Holds the address, not a copy: the test reads its own vector after stepping.
    log.journal = &journal;
    log.label = o.name();
    return log;
}

inline int count(const std::vector<std::string>& j, const std::string& line) {
    int n = 0;
    // A line counts only on an exact match; each comparison adds 0 or 1.
    for (const auto& l : j) n += l == line;
    return n;
}

inline std::shared_ptr<TerrainData> terrainData(const std::function<float(float, float)>& h, const int samples = 65) {
    return TerrainData::fromFunction(samples, samples, 1.0f, glm::vec3(0.0f), h);
}

inline GameObject& makeTerrain(const std::function<float(float, float)>& h = [](float, float) { return 0.0f; },
                               const int samples = 65) {
    auto& o = GameObject::create("Terrain");
    // Both components share this one object, so collision and height sampling work from the same
    // heights.
    const auto data = terrainData(h, samples);
    o.addComponent<TerrainCollider>().data = data;
    o.addComponent<Terrain>().data = data;
    return o;
}

inline GameObject& makeBox(const std::string& name, const glm::vec3& at, const glm::vec3& size,
                           const bool trigger = false) {
    auto& o = GameObject::create(name);
    o.transform().setPosition(at);
    auto& box = o.addComponent<BoxCollider>();
    // Full edge lengths, centred on the object: size 1 at x = 3 spans 2.5 to 3.5.
    box.size = size;
    box.isTrigger = trigger;
    return o;
}

inline GameObject& makeSphere(const std::string& name, const glm::vec3& at, const float radius,
                              const bool trigger = false) {
    auto& o = GameObject::create(name);
    o.transform().setPosition(at);
    auto& s = o.addComponent<SphereCollider>();
    s.radius = radius;
    s.isTrigger = trigger;
    return o;
}

// A capsule 2 units tall whose object origin is the capsule centre.
inline CharacterController& makeController(const std::string& name, const glm::vec3& at) {
    auto& o = GameObject::create(name);
    o.transform().setPosition(at);
    return o.addComponent<CharacterController>();
}

// Moves its controller by a fixed velocity every fixed step (plus its own gravity).
class Walker : public Component {
public:
    glm::vec3 velocity{0.0f};
    float gravity = 0.0f;
    // Vertical speed carried from step to step, negative when falling.
    float fall = 0.0f;
    CollisionFlags last = CollisionFlags::None;

    void fixedUpdate() override {
        // Used without a null check, so a Walker needs a CharacterController on the same object.
        auto* cc = gameObject().getComponent<CharacterController>();
        const float dt = Time::deltaTime();
        // While standing, the speed is reset to -1 rather than 0, so that each move still presses
        // into the ground and finds it. Without the reset it would keep growing under gravity.
        // With gravity 10 and a 0.02 s step, it becomes -1.2 and the move goes 0.024 down.
        if (cc->isGrounded() && fall < 0.0f) fall = -1.0f;
        fall -= gravity * dt;
        last = cc->move((velocity + glm::vec3(0.0f, fall, 0.0f)) * dt);
    }
};

}  // namespace apex::test
