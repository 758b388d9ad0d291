/*
 * Blows a list of particle emitters with one wind and draws the fog in as gusts come and go. At
 * the start it notes how the scene set up the emitters; after that every update counts down the
 * current phase, steps on when it runs out and turns the time elapsed into a gust strength from 0
 * to 1. Wind, snow rate, fog and emitter positions are then derived from that strength, so it has
 * to be set before they are.
 */
#include "content/SnowStorm.h"

#include <algorithm>
#include <cmath>

#include "platform/kit/ParticleEmitter.h"
#include "platform/render/RenderSettings.h"

namespace apex::content {

void SnowStorm::describe(FieldList& f) {
    f.add("snow", snow);
    f.add("windYaw", windYaw);
    f.add("wind", wind);
    f.add("gustWind", gustWind);
    f.add("fallSpeed", fallSpeed);
    f.add("calmMin", calmMin);
    f.add("calmMax", calmMax);
    f.add("gustMin", gustMin);
    f.add("gustMax", gustMax);
    f.add("rise", rise);
    f.add("fade", fade);
    f.add("gustSnow", gustSnow);
    f.add("fogStart", fogStart);
    f.add("fogEnd", fogEnd);
    f.add("gustFogStart", gustFogStart);
    f.add("gustFogEnd", gustFogEnd);
    f.add("cloudCover", cloudCover);
}

glm::vec3 SnowStorm::windVelocity() const {
    const float yaw = glm::radians(windYaw);
    // At the default yaw of 60 and no gust this is about (2.6, 0, -1.5).
    return glm::vec3(std::sin(yaw), 0.0f, -std::cos(yaw)) * (wind + gustWind * gust_);
}

float SnowStorm::next(const float lo, const float hi) {
    seed_ = seed_ * 1664525u + 1013904223u;
    // The top 24 bits over 2^24 give a value from 0 to just under 1. A range given backwards
    // yields lo.
    const float unit = static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
    return lo + (std::max(hi, lo) - lo) * unit;
}

void SnowStorm::enter(const Phase phase) {
    phase_ = phase;
    switch (phase) {
        case Phase::Calm: length_ = next(calmMin, calmMax); break;
        case Phase::Rising: length_ = rise; break;
        case Phase::Blowing: length_ = next(gustMin, gustMax); break;
        case Phase::Fading: length_ = fade; break;
    }
    // A phase of no length would make update() divide by zero and could keep its loop from ending.
    length_ = std::max(length_, 0.01f);
    left_ = length_;
}

void SnowStorm::start() {
    for (const Handle<GameObject>& h : snow) {
        GameObject* o = h.get();
        const ParticleEmitter* e = o ? o->getComponent<ParticleEmitter>() : nullptr;
        if (!e) {
            logDebug("SnowStorm on " + gameObject().path() + ": a snow entry is not a particle emitter; it is left out");
            continue;
        }
        // Taken before the first blow() overwrites them; later frames scale these values, so
        // changes don't pile up.
        flakes_.push_back({h, e->rate, o->transform().localPosition, 0.5f * (e->lifeMin + e->lifeMax)});
    }
    RenderSettings::current().cloudCover = std::clamp(cloudCover, 0.0f, 1.0f);
    enter(Phase::Calm);
    blow();
}

void SnowStorm::update() {
    left_ -= Time::deltaTime();
    while (left_ <= 0.0f) {
        const float over = left_;
        enter(phase_ == Phase::Calm      ? Phase::Rising
              : phase_ == Phase::Rising  ? Phase::Blowing
              : phase_ == Phase::Blowing ? Phase::Fading
                                         : Phase::Calm);
        // The overshoot is charged to the next phase: 0.5 s late into a 1.5 s rise leaves 1.0 s,
        // and a long frame may pass several phases.
        left_ += over;
    }
    const float done = 1.0f - left_ / length_;
    const float ease = done * done * (3.0f - 2.0f * done);
    gust_ = phase_ == Phase::Calm ? 0.0f : phase_ == Phase::Rising ? ease : phase_ == Phase::Blowing ? 1.0f : 1.0f - ease;
    blow();
}

void SnowStorm::blow() {
    RenderSettings& air = RenderSettings::current();
    air.fog = true;
    air.fogStart = std::max(0.0f, fogStart + (gustFogStart - fogStart) * gust_);
    // The end stays at least a metre beyond the start, whatever distances the scene gives.
    air.fogEnd = std::max(air.fogStart + 1.0f, fogEnd + (gustFogEnd - fogEnd) * gust_);

    const glm::vec3 drift = windVelocity();
    const glm::vec3 flight = drift + glm::vec3(0.0f, -fallSpeed, 0.0f);
    const float speed = glm::length(flight);
    for (const Flakes& f : flakes_) {
        GameObject* o = f.emitter.get();
        if (!o) continue;
        auto* e = o->getComponent<ParticleEmitter>();
        if (!e) continue;
        // Flakes fly straight with the wind: the emitter aims them, no gravity bends them.
        e->direction = flight / speed;
        e->speedMin = speed * 0.85f;
        e->speedMax = speed * 1.15f;
        e->spread = 14.0f;
        e->gravity = 0.0f;
        e->drag = 0.0f;
        e->rate = f.rate * (1.0f + (gustSnow - 1.0f) * gust_);
        // Half a flake's flight upwind, so the snow it throws is centred on the animal.
        o->transform().localPosition = f.home - drift * (0.5f * f.life);
    }
}

}  // namespace apex::content
