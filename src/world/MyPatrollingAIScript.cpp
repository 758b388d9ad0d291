#include "world/MyPatrollingAIScript.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Random.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ControllerHit.h"
#include "platform/physics/Rigidbody.h"
#include "world/GlobalConditionC.h"

namespace apex::world {

void MyPatrollingAIScript::describe(FieldList& fields) {
    fields.add("speed", speed);
    fields.add("state", state);
    fields.add("movingAnimation", movingAnimation);
    fields.add("idleAnimation", idleAnimation);
    fields.add("mainModel", mainModel);
    fields.add("idleDuration", idleDuration);
    fields.add("moveDuration", moveDuration);
    fields.add("wait", wait);
    fields.add("freeze", freeze);
}

void MyPatrollingAIScript::start() { bind(); }

// Also on a turn asked before the first frame (a bump, or the rescue that switches it on).
void MyPatrollingAIScript::bind() {
    bound_ = true;
    if (!mainModel) mainModel = &gameObject();
    controller_ = gameObject().getComponent<CharacterController>();
    body_ = gameObject().getComponent<Rigidbody>();
    clips_.bind(mainModel.get(), nullptr, false);
}

void MyPatrollingAIScript::update() {
    touching_.swap(touchedNow_);
    touchedNow_.clear();
    const float dt = Time::deltaTime();
    if (freeze || GlobalConditionC::freezeAll) {
        stand();
        return;
    }
    if (state > 0) walk(dt);
    if (wait >= idleDuration && state == 0) RandomTurning();
    if (wait >= moveDuration && state > 0) stand();
    wait += dt;
}

void MyPatrollingAIScript::RandomTurning() {
    glm::vec3 euler = transform().eulerAngles();
    euler.y = static_cast<float>(Random::range(45, 135));
    transform().setEulerAngles(euler);
    if (!bound_) bind();
    clips_.crossFade(movingAnimation, kFade);
    wait = 0.0f;
    state = 1;
}

void MyPatrollingAIScript::onCollisionEnter(const Collision& collision) {
    if (collision.gameObject) bumped(*collision.gameObject);
}

// The controller reports what it touches on every move; a thing it already touched in the
// frame before is the same bump, not a new one.
void MyPatrollingAIScript::onControllerHit(const ControllerHit& hit) {
    if (!hit.gameObject) return;
    const ObjectId other = hit.gameObject->id();
    if (std::find(touchedNow_.begin(), touchedNow_.end(), other) != touchedNow_.end()) return;
    touchedNow_.push_back(other);
    if (std::find(touching_.begin(), touching_.end(), other) != touching_.end()) return;
    bumped(*hit.gameObject);
}

// A frozen animal stands every frame: asking again for the clip already faded in is free.
void MyPatrollingAIScript::stand() {
    if (!bound_) bind();
    clips_.crossFade(idleAnimation, kFade);
    wait = 0.0f;
    state = 0;
}

// The ground it walks on is the one thing it may touch and keep its heading.
void MyPatrollingAIScript::bumped(const GameObject& other) {
    if (other.name().find("Terrain") != std::string::npos && other.layer() == 0) return;
    RandomTurning();
}

void MyPatrollingAIScript::walk(const float dt) {
    const glm::vec3 step = transform().forward() * speed * dt;
    // A switched-off controller holds the animal where it is.
    if (CharacterController* controller = controller_.get()) {
        if (controller->enabled()) controller->move(step);
        return;
    }
    Rigidbody* body = body_.get();
    if (!body || !body->enabled()) return;
    // The body reaches its target only at the next physics step: a frame without a step in
    // between walks on from the target it set, so no step of the walk is lost.
    const glm::vec3 at = body->position();
    const bool pending = bodyTargetSet_ && at == bodyWasAt_;
    bodyTarget_ = (pending ? bodyTarget_ : at) + step;
    bodyWasAt_ = at;
    bodyTargetSet_ = true;
    body->movePosition(bodyTarget_);
}

}  // namespace apex::world
