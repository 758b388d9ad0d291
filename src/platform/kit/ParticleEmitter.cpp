/*
 * Moves a pool of particles kept in parallel arrays: the inherited `particles` holds what is
 * drawn, while velocity, age and life sit beside it under the same index, so each add or removal
 * must touch all four. An update moves the old particles before it emits new ones. Steady and
 * distance emission gather in `owed_` until a whole particle is due, and bursts come through
 * emit(). Both paths end in emitAlong(), which applies the pool size and the frame budget.
 */
#include "platform/kit/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

namespace apex {

void ParticleEmitter::describe(FieldList& fields) {
    // The names stand in the order of ParticlePreset, so a new preset needs the same place here,
    // in the enum and in kPresets.
    fields.addEnum("preset", preset, {"Custom", "Blood", "Dust", "Fire", "Ice", "Poison", "Hearts", "Sparks", "Marker"});
    fields.add("maxParticles", maxParticles);
    fields.add("maxPerFrame", maxPerFrame);
    fields.add("rate", rate);
    fields.add("ratePerMeter", ratePerMeter);
    fields.add("burstOnStart", burstOnStart);
    fields.add("destroyWhenDone", destroyWhenDone);
    fields.add("lifeMin", lifeMin);
    fields.add("lifeMax", lifeMax);
    fields.add("speedMin", speedMin);
    fields.add("speedMax", speedMax);
    fields.add("direction", direction);
    fields.add("spread", spread);
    fields.add("radius", radius);
    fields.add("gravity", gravity);
    fields.add("drag", drag);
    fields.add("startSize", startSize);
    fields.add("endSize", endSize);
    fields.add("startColor", startColor);
    fields.add("endColor", endColor);
    fields.add("additive", additive);
}

namespace {

// How each of the game's effects looks and moves.
struct PresetLook {
    glm::vec4 startColor, endColor;
    float startSize, endSize, lifeMin, lifeMax, speedMin, speedMax, spread, gravity, drag;
    bool additive;
};

// One row for each preset in enum order, leaving out Custom. usePreset() takes the value minus one
// as index, so Blood, value 1, reads row 0.
constexpr PresetLook kPresets[] = {
    // Blood: dark red drops that fall.
    {{0.95f, 0.08f, 0.06f, 1.0f}, {0.55f, 0.0f, 0.0f, 0.0f}, 0.2f, 0.08f, 0.4f, 0.8f, 2.0f, 4.0f, 50.0f, 9.0f, 0.0f, false},
    // Dust: pale puffs that spread and hang in the air.
    {{0.62f, 0.55f, 0.42f, 0.55f}, {0.62f, 0.55f, 0.42f, 0.0f}, 0.25f, 0.7f, 0.6f, 1.1f, 0.3f, 0.9f, 70.0f, -0.3f, 1.5f, false},
    // Fire: glowing flecks that rise and cool.
    {{1.0f, 0.75f, 0.2f, 0.9f}, {0.8f, 0.15f, 0.0f, 0.0f}, 0.35f, 0.1f, 0.4f, 0.9f, 1.0f, 2.5f, 20.0f, -2.0f, 0.0f, true},
    // Ice: bright splinters in every direction.
    {{0.75f, 0.92f, 1.0f, 1.0f}, {0.5f, 0.8f, 1.0f, 0.0f}, 0.14f, 0.04f, 0.5f, 1.0f, 1.0f, 3.0f, 180.0f, 2.0f, 0.0f, true},
    // Poison: green bubbles that swell as they rise.
    {{0.45f, 0.9f, 0.2f, 0.8f}, {0.3f, 0.6f, 0.1f, 0.0f}, 0.15f, 0.35f, 0.8f, 1.4f, 0.3f, 0.8f, 40.0f, -0.8f, 0.0f, false},
    // Hearts: pink motes drifting up from a rescued animal.
    {{1.0f, 0.35f, 0.55f, 1.0f}, {1.0f, 0.5f, 0.7f, 0.0f}, 0.3f, 0.2f, 1.0f, 1.6f, 0.6f, 1.2f, 30.0f, -0.5f, 0.0f, false},
    // Sparks: quick bright streaks.
    {{1.0f, 0.95f, 0.6f, 1.0f}, {1.0f, 0.5f, 0.1f, 0.0f}, 0.08f, 0.02f, 0.2f, 0.5f, 4.0f, 8.0f, 180.0f, 6.0f, 0.0f, true},
    // Marker: a golden column over a picked target.
    {{1.0f, 0.9f, 0.2f, 0.9f}, {1.0f, 0.6f, 0.1f, 0.0f}, 0.25f, 0.1f, 0.6f, 0.9f, 0.5f, 1.0f, 15.0f, -1.0f, 0.0f, true},
};

}  // namespace

// Copies the preset's row over the look and motion fields. Direction, radius, rates and pool
// limits stay as they were, and Custom leaves the current look alone.
void ParticleEmitter::usePreset(const ParticlePreset p) {
    preset = p;
    applied_ = p;
    if (p == ParticlePreset::Custom) return;
    const PresetLook& look = kPresets[static_cast<int>(p) - 1];
    startColor = look.startColor;
    endColor = look.endColor;
    startSize = look.startSize;
    endSize = look.endSize;
    lifeMin = look.lifeMin;
    lifeMax = look.lifeMax;
    speedMin = look.speedMin;
    speedMax = look.speedMax;
    spread = look.spread;
    gravity = look.gravity;
    drag = look.drag;
    additive = look.additive;
}

void ParticleEmitter::start() {
    if (preset != ParticlePreset::Custom && preset != applied_) usePreset(preset);
    const auto n = static_cast<std::size_t>(std::max(0, maxParticles));
    particles.reserve(n);
    velocity_.reserve(n);
    age_.reserve(n);
    life_.reserve(n);
    // Mixes the object's index into the seed, so emitters with the same settings do not all throw
    // the same pattern.
    seed_ ^= static_cast<std::uint32_t>(gameObject().id().index * 2654435761u);
    // Without this the first update would measure the distance from the world's origin and lay a
    // trail along it.
    lastPosition_ = transform().position();
    if (burstOnStart > 0) emit(burstOnStart);
}

float ParticleEmitter::randomUnit() {
    // A linear congruential step that wraps at 32 bits. The low bits of such a sequence vary
    // least, so only the top 24 are used; a float holds them exactly, which keeps the result below
    // 1.
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

glm::vec3 ParticleEmitter::randomDirection() {
    // A zero direction cannot be normalised, so up stands in for it.
    const glm::vec3 axis = glm::dot(direction, direction) > 1e-8f ? glm::normalize(direction) : glm::vec3(0, 1, 0);
    // A point on the cap of the cone round the axis, spread evenly over its area.
    const float cosMax = std::cos(glm::radians(std::clamp(spread, 0.0f, 180.0f)));
    // Slices of equal height on a unit sphere have equal area, so an even draw of z gives the even
    // spread. A spread of 60 degrees draws z from 0.5 to 1, and 180 covers the whole sphere.
    const float z = 1.0f - randomUnit() * (1.0f - cosMax);
    const float phi = randomUnit() * glm::two_pi<float>();
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    // The helper must not run nearly parallel to the axis, or the cross product shrinks towards
    // zero and cannot be normalised.
    const glm::vec3 helper = std::abs(axis.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(helper, axis));
    const glm::vec3 v = glm::cross(axis, u);
    return axis * z + (u * std::cos(phi) + v * std::sin(phi)) * r;
}

int ParticleEmitter::emit(const int count) { return emitAlong(transform().position(), count); }

int ParticleEmitter::emitAlong(const glm::vec3& from, const int count) {
    // Without an engine the frame number stays 0, so all calls then share one budget.
    const long long frame = Engine::exists() ? Time::frameCount() : 0;
    if (frame != budgetFrame_) {
        budgetFrame_ = frame;
        emittedThisFrame_ = 0;
    }
    // Room can be negative when a limit was lowered while particles live; the clamp on the next
    // line turns that into emitting none.
    const int room = std::min(maxParticles - liveCount(), maxPerFrame - emittedThisFrame_);
    const int n = std::max(0, std::min(count, room));
    const glm::vec3 origin = transform().position();
    for (int i = 0; i < n; ++i) {
        ParticleVertex p;
        // Counting from i + 1 puts the last particle at the emitter and leaves out `from`, where
        // the previous stretch ended: four particles sit at 25, 50, 75 and 100 percent of the way.
        const glm::vec3 at = n > 1 ? from + (origin - from) * (static_cast<float>(i + 1) / static_cast<float>(n)) : origin;
        // The distance is drawn evenly along the radius, so particles gather more densely near the
        // centre of the ball.
        p.position = at + randomDirection() * (radius * randomUnit());
        p.size = startSize;
        p.color = startColor;
        particles.push_back(p);
        velocity_.push_back(randomDirection() * (speedMin + (speedMax - speedMin) * randomUnit()));
        age_.push_back(0.0f);
        // The floor keeps a life of zero out of the division in simulate().
        life_.push_back(std::max(0.01f, lifeMin + (lifeMax - lifeMin) * randomUnit()));
    }
    emittedThisFrame_ += n;
    if (n > 0) burstDone_ = true;
    return n;
}

void ParticleEmitter::simulate(const float dt) {
    // Clamped so that a long frame with strong drag stops a particle and does not reverse it. A
    // drag of 1.5 over 0.1 s keeps 0.85 of the speed.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    std::size_t i = 0;
    while (i < particles.size()) {
        age_[i] += dt;
        if (age_[i] >= life_[i]) {
            // The last one takes the dead one's place: order does not matter for soft specks.
            particles[i] = particles.back();
            velocity_[i] = velocity_.back();
            age_[i] = age_.back();
            life_[i] = life_.back();
            particles.pop_back();
            velocity_.pop_back();
            age_.pop_back();
            life_.pop_back();
            // The index stays put, because the particle just moved into this slot has not been
            // aged yet.
            continue;
        }
        glm::vec3& v = velocity_[i];
        v.y -= gravity * dt;
        v *= keep;
        ParticleVertex& p = particles[i];
        p.position += v * dt;
        const float t = age_[i] / life_[i];
        p.size = startSize + (endSize - startSize) * t;
        p.color = startColor + (endColor - startColor) * t;
        ++i;
    }
}

void ParticleEmitter::update() {
    const float dt = Time::deltaTime();
    simulate(dt);
    const glm::vec3 here = transform().position();
    const glm::vec3 from = lastPosition_;
    // A rate of 30 at 0.016 s adds 0.48 a frame, so the third frame reaches 1.44, emits one and
    // carries 0.44 on.
    owed_ += rate * dt + ratePerMeter * glm::length(here - from);
    lastPosition_ = here;
    if (owed_ >= 1.0f) {
        const int whole = static_cast<int>(owed_);
        emitAlong(from, whole);
        // The whole number is paid off even when the pool or budget let fewer through, so no
        // backlog builds up to burst out later.
        owed_ -= static_cast<float>(whole);
    }
    // `burstDone_` keeps an emitter that has not emitted yet from being removed at once, and one
    // with a rate stays because it can emit again.
    if (destroyWhenDone && burstDone_ && particles.empty() && rate <= 0.0f && ratePerMeter <= 0.0f &&
        !gameObject().destroyQueued())
        destroy(gameObject());
}

}  // namespace apex
