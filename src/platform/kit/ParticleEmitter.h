#pragma once
// Throws particles: bursts on demand (a bite's blood, the hearts of a rescue), a steady
// stream (fire), or a trail laid by distance walked (dust from the feet). Each emitter
// owns a fixed pool of `maxParticles` set aside when it starts and emits at most
// `maxPerFrame` a frame, so a crowd of hits cannot flood a frame. The specks live in
// world space: a running animal leaves its dust behind.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/ParticleCloud.h"

namespace apex {

enum class ParticlePreset { Custom, Blood, Dust, Fire, Ice, Poison, Hearts, Sparks, Marker };

class ParticleEmitter final : public ParticleCloud {
public:
    ParticlePreset preset = ParticlePreset::Custom;
    int maxParticles = 500;
    int maxPerFrame = 200;
    float rate = 0.0f;           // particles per second
    float ratePerMeter = 0.0f;   // particles per unit the emitter moves
    int burstOnStart = 0;
    bool destroyWhenDone = false;  // remove the object once a burst has died out
    float lifeMin = 0.6f, lifeMax = 1.0f;
    float speedMin = 1.0f, speedMax = 2.0f;
    glm::vec3 direction{0.0f, 1.0f, 0.0f};  // world space
    float spread = 60.0f;        // degrees off the direction
    float radius = 0.1f;         // start positions within this ball
    float gravity = 0.0f;        // downwards, units per second squared
    float drag = 0.0f;           // share of speed lost per second
    float startSize = 0.2f, endSize = 0.05f;
    glm::vec4 startColor{1.0f}, endColor{1.0f, 1.0f, 1.0f, 0.0f};

    void describe(FieldList& fields) override;
    // A preset other than Custom sets the look and motion when the emitter starts, unless
    // usePreset already set it (and code may have tuned it since).
    void start() override;
    void update() override;

    // Sets the look and motion of one of the game's effects.
    void usePreset(ParticlePreset p);
    // Emits up to `count` now, within this frame's budget and the pool; returns how many.
    int emit(int count);
    // The same, spread along the way from `from` to where the emitter stands now, so a fast
    // emitter (a fire ball) leaves an unbroken trail rather than a clump a frame.
    int emitAlong(const glm::vec3& from, int count);
    // Moves every live particle on by `dt` seconds and drops the dead.
    void simulate(float dt);
    int liveCount() const { return static_cast<int>(particles.size()); }

private:
    float randomUnit();  // [0, 1)
    glm::vec3 randomDirection();

    std::vector<glm::vec3> velocity_;
    std::vector<float> age_, life_;
    std::uint32_t seed_ = 12345u;  // its own sequence: effects never shift a gameplay roll
    long long budgetFrame_ = -1;
    int emittedThisFrame_ = 0;
    float owed_ = 0.0f;  // fractions of a particle carried to the next frame
    glm::vec3 lastPosition_{0.0f};
    bool burstDone_ = false;
    ParticlePreset applied_ = ParticlePreset::Custom;
};

}  // namespace apex
