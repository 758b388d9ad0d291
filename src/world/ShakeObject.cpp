/*
 * Shake() records the resting rotation and arms the timer and intensity; update() then sets a
 * fresh random rotation around that record each frame until shaking() turns false. Since each pose
 * starts from the record and not from the last pose, the jitter does not drift.
 */
#include "world/ShakeObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"

namespace apex::world {

void ShakeObject::describe(FieldList& fields) {
    fields.add("ShakeDuration", ShakeDuration);
    fields.add("shake_decay", shake_decay);
    fields.add("shake_intensity", shake_intensity);
    fields.add("StartShake", StartShake);
    fields.add("temp_shake_intensity", temp_shake_intensity);
    fields.add("currentTime", currentTime);
    fields.add("originPosition", originPosition);
    fields.add("originRotation", originRotation);
}

void ShakeObject::awake() {
    onMessage("Shake", [this] { Shake(); });
    // Seeded from the prop's name, so a run repeats exactly.
    std::uint64_t seed = 1469598103934665603ull;
    // The cast gives a byte the same value whether plain char is signed or not. Props with equal
    // names get equal seeds.
    for (const char c : gameObject().name()) seed = (seed ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    jitter_.seed(seed);
}

void ShakeObject::Shake() {
    originPosition = transform().position();
    originRotation = transform().rotation();
    temp_shake_intensity = shake_intensity;
    currentTime = 0.0f;
    StartShake = true;
}

void ShakeObject::update() {
    if (!StartShake) return;
    if (!shaking()) {
        StartShake = false;
        return;
    }
    // An intensity of 0.3 allows 0.03 either way on each component; losing 0.002 a frame, it dies
    // away after about 150 frames.
    const float reach = temp_shake_intensity * kJitter;
    const auto moved = [&](const float component) { return component + jitter_.range(-reach, reach); };
    const glm::quat jittered(moved(originRotation.w), moved(originRotation.x), moved(originRotation.y),
                             moved(originRotation.z));
    // Shifting the four components separately breaks the unit length a rotation needs, so it is
    // restored here.
    transform().setRotation(glm::normalize(jittered));
    temp_shake_intensity -= shake_decay;
    currentTime += Time::deltaTime();
}

}  // namespace apex::world
