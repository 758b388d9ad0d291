#include "platform/kit/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Terrain.h"

namespace apex {
namespace {

glm::vec3 lookDirection(const float yawDeg, const float pitchDeg) {
    const float y = glm::radians(yawDeg), p = glm::radians(pitchDeg);
    return {-std::sin(y) * std::cos(p), -std::sin(p), -std::cos(y) * std::cos(p)};
}

float yawOf(const glm::vec3& forward) { return glm::degrees(std::atan2(-forward.x, -forward.z)); }

// How far off the view's own heading an animal may face and still pull the view behind it.
constexpr float kTrailCone = 110.0f;

float wrapDegrees(float a) {
    a = std::fmod(a + 180.0f, 360.0f);
    return (a < 0 ? a + 360.0f : a) - 180.0f;
}

bool belongsTo(const GameObject* hit, const GameObject* owner) {
    for (const GameObject* o = hit; o; o = o->parent())
        if (o == owner) return true;
    return false;
}

}  // namespace

void FollowCamera::describe(FieldList& fields) {
    fields.add("target", target);
    fields.add("targetBody", targetBody);
    fields.add("targetHeight", targetHeight);
    fields.add("distance", distance);
    fields.add("height", height);
    fields.add("minPitch", minPitch);
    fields.add("maxPitch", maxPitch);
    fields.add("orbitSpeed", orbitSpeed);
    fields.add("pointerDegrees", pointerDegrees);
    fields.add("trailSpeed", trailSpeed);
    fields.add("clearance", clearance);
    fields.add("lockOn", lockOn);
    fields.add("aim", aim);
    fields.add("shakeIntensity", shakeIntensity);
    fields.add("shakeDuration", shakeDuration);
    // Where it looks round the animal; with orbitSet it starts there rather than behind it.
    fields.add("yaw", yaw_);
    fields.add("pitch", pitch_);
    fields.add("orbitSet", orbitSet_);
}

void FollowCamera::start() {
    if (GameObject* t = target.get()) lastTarget_ = t->transform().position();
    if (GameObject* t = target.get(); t && !orbitSet_) yaw_ = yawOf(t->transform().forward());
}

void FollowCamera::setOrbit(const float yawDegrees, const float pitchDegrees) {
    orbitSet_ = true;
    yaw_ = wrapDegrees(yawDegrees);
    pitch_ = std::clamp(pitchDegrees, minPitch, maxPitch);
}

float FollowCamera::shakeAmplitude(const float intensity, const float duration, const float elapsed) {
    if (duration <= 0.0f || elapsed >= duration || intensity <= 0.0f) return 0.0f;
    return intensity * (1.0f - std::max(0.0f, elapsed) / duration);
}

void FollowCamera::shake() { shake(shakeIntensity, shakeDuration); }

void FollowCamera::shake(const float intensity, const float duration) {
    if (currentShake() > intensity) return;
    shakeStart_ = intensity;
    shakeLength_ = duration;
    shakeElapsed_ = 0.0f;
}

float FollowCamera::nextNoise() {
    noise_ = noise_ * 1664525u + 1013904223u;
    return static_cast<float>(noise_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
}

glm::vec3 FollowCamera::pivot() const {
    return target.get()->transform().position() + glm::vec3(0.0f, targetHeight, 0.0f);
}

void FollowCamera::lateUpdate() {
    GameObject* t = target.get();
    if (!t) return;
    // Only a walking animal pulls the view round; one standing still keeps the view the
    // player chose.
    const glm::vec3 at = t->transform().position();
    moved_ = glm::length(glm::vec2(at.x - lastTarget_.x, at.z - lastTarget_.z)) > 0.2f * Time::deltaTime();
    lastTarget_ = at;
    // Real seconds: the view stays steerable in slow motion and while paused.
    const float dt = Time::unscaledDeltaTime();
    // "Mouse X" and "Mouse Y" hold the stick and the pointer's motion together: the stick
    // turns the view at a speed, the pointer by how far it moved, and only while it is
    // locked (a free pointer is on its way to a button).
    const glm::vec2 moved = Input::system().mouseDelta() * glm::vec2(1.0f, -1.0f) * InputSystem::kMouseAxisPerPixel;
    const glm::vec2 stick = glm::vec2(Input::getAxis("Mouse X"), Input::getAxis("Mouse Y")) - moved;
    const glm::vec2 pointer = Input::pointerLocked() ? moved : glm::vec2(0.0f);
    const glm::vec2 turn = stick * orbitSpeed * dt + pointer * pointerDegrees;
    if (turn.x != 0.0f || turn.y != 0.0f) {
        setOrbit(yaw_ - turn.x, pitch_ - turn.y);
    } else if (!lockOn && moved_) {
        // Swing round behind an animal that walks away or across the view. One that walks
        // towards the camera is left to come: swinging behind it would turn "back" round
        // with the view and set it walking in circles.
        const GameObject* body = targetBody.get() ? targetBody.get() : t;
        const float gap = wrapDegrees(yawOf(body->transform().forward()) - yaw_);
        if (std::abs(gap) < kTrailCone) yaw_ = wrapDegrees(yaw_ + gap * std::min(1.0f, trailSpeed * Time::deltaTime()));
    }

    const glm::vec3 look = lookDirection(yaw_, pitch_);
    const glm::vec3 from = pivot();
    glm::vec3 want = from - look * distance + glm::vec3(0.0f, height, 0.0f);

    // Pull in ahead of a wall or a hill between the animal and the camera.
    const glm::vec3 toCamera = want - from;
    const float reach = glm::length(toCamera);
    if (reach > 1e-4f && Engine::current().findSystem<PhysicsWorld>()) {
        // Nearest hit first; the animal's own colliders are stepped past (a few at most),
        // so the camera asks for no list and allocates nothing.
        const glm::vec3 dir = toCamera / reach;
        float travelled = 0.0f;
        for (int tries = 0; tries < 4; ++tries) {
            RaycastHit hit;
            if (!PhysicsWorld::get().raycast(Ray{from + dir * travelled, dir}, hit, reach + clearance - travelled,
                                             kAllLayers, QueryTriggers::Ignore))
                break;
            if (belongsTo(hit.gameObject, t) || (targetBody && belongsTo(hit.gameObject, targetBody.get()))) {
                travelled += hit.distance + 0.01f;
                continue;
            }
            want = from + dir * std::max(0.2f, travelled + hit.distance - clearance);
            break;
        }
    }
    if (const Terrain* ground = Terrain::active()) want.y = std::max(want.y, ground->sampleHeight(want) + clearance);

    shakeElapsed_ += dt;
    const float amplitude = currentShake();
    if (amplitude > 0.0f) want += glm::vec3(nextNoise(), nextNoise(), nextNoise()) * amplitude;

    transform().setPosition(want);
    const glm::vec3 view = from - want;
    if (glm::dot(view, view) > 1e-6f) transform().setRotation(glm::quatLookAt(glm::normalize(view), glm::vec3(0, 1, 0)));
    // Level with the ground: a fire ball aimed this way flies where the view looks instead
    // of into the grass at the animal's feet.
    const glm::vec3 level(look.x, 0.0f, look.z);
    if (glm::dot(level, level) > 1e-8f) aim = glm::quatLookAt(glm::normalize(level), glm::vec3(0, 1, 0));

    if (lockOn)
        if (GameObject* body = targetBody.get()) {
            const glm::vec3 flat(look.x, 0.0f, look.z);
            if (glm::dot(flat, flat) > 1e-6f)
                body->transform().setRotation(glm::quatLookAt(glm::normalize(flat), glm::vec3(0, 1, 0)));
        }
}

}  // namespace apex
