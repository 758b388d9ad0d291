/*
 * Cycles between standing (state 0) and moving (state 1) on the timer `wait`, which turn() and
 * stand() both reset to zero. start() takes the clips and animator from the enemy AI, when there
 * is one, and binds them before update() can play anything. update() handles a newly begun run
 * first, then the freeze, then the chase check, and only after those moves the animal and tests
 * the timers. `Run` is read here but not set, and `i` makes sure that one running spell forces one
 * immediate turn.
 */
#include "world/PatrollingAiC.h"

#include "game/GameTags.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Random.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/ControllerHit.h"
#include "world/AIsetC.h"
#include "world/GlobalConditionC.h"

namespace apex::world {

void PatrollingAiC::describe(FieldList& fields) {
    fields.add("walkSpeed", walkSpeed);
    fields.add("runSpeed", runSpeed);
    fields.add("speed", speed);
    fields.add("ai", ai);
    fields.add("state", state);
    fields.add("movingAnimation", movingAnimation);
    fields.add("walkAnimation", walkAnimation);
    fields.add("idleAnimation", idleAnimation);
    fields.add("mainModel", mainModel);
    fields.add("useMecanim", useMecanim);
    fields.add("animator", animator);
    fields.add("idleDuration", idleDuration);
    fields.add("moveDuration", moveDuration);
    fields.add("Duration", Duration);
    fields.add("d2", d2);
    fields.add("Run", Run);
    fields.add("wait", wait);
    fields.add("Target", Target);
    fields.add("SelectedParticles", SelectedParticles);
    fields.add("Player", Player);
    fields.add("i", i);
}

void PatrollingAiC::start() {
    if (GameObject* marker = Target.get()) marker->setActive(false);
    if (!ai) ai = gameObject().getComponent<AIsetC>();
    if (const AIsetC* enemy = ai.get()) {
        // The AI's own model wins; without one, the animal's object stands in, so the animator
        // lookup below has something to search.
        mainModel = enemy->mainModel ? enemy->mainModel : Handle<GameObject>(&gameObject());
        useMecanim = enemy->useMecanim;
        movingAnimation = enemy->movingAnimation;
        idleAnimation = enemy->idleAnimation;
        walkAnimation = enemy->walkAnimation;
        animator = enemy->animator;
    } else if (!mainModel) {
        mainModel = &gameObject();
    }
    if (useMecanim && !animator && mainModel) animator = mainModel->getComponent<Animator>();
    clips_.bind(mainModel.get(), animator.get(), useMecanim);
    if (!Player) Player = findWithTag(Tag(game::tags::Player));
    // The run timings are worked out from these saved values, so repeated running turns do not add
    // up: with a `moveDuration` of 3, each run lasts 8 seconds, never 13.
    Duration = idleDuration;
    d2 = moveDuration;
    controller_ = gameObject().getComponent<CharacterController>();
}

void PatrollingAiC::update() {
    if (Run && i == 0) {
        turn();
        i = 1;
    }
    if (GlobalConditionC::freezeAll) {
        // This repeats every frozen frame and keeps `wait` at zero, so after the freeze the animal
        // stands for a full `idleDuration` before it turns.
        stand();
        return;
    }
    // Patrolling happens only while the enemy AI has nothing to chase.
    if (const AIsetC* enemy = ai.get(); enemy && enemy->followState != AIsetC::AIState::Idle) return;
    const float dt = Time::deltaTime();
    if (state == 1)
        if (CharacterController* controller = controller_.get(); controller && controller->enabled())
            controller->move(transform().forward() * speed * dt);
    // While running, `idleDuration` is 0, so the stand that ends one stretch lasts until the next
    // update, which turns the animal again.
    if (state == 0 && wait >= idleDuration) turn();
    if (state == 1 && wait >= moveDuration) stand();
    wait += dt;
}

void PatrollingAiC::turn() {
    glm::vec3 euler = transform().eulerAngles();
    euler.y = static_cast<float>(Random::range(0, 360));
    transform().setEulerAngles(euler);
    // Without a moving clip it turns but keeps its pace and durations.
    if (!movingAnimation.empty()) {
        if (Run) {
            speed = runSpeed;
            moveDuration = d2 + 5.0f;
            idleDuration = 0.0f;
            if (useMecanim) {
                clips_.setRun(true);
                clips_.setWalk(false);
            } else {
                clips_.crossFade(movingAnimation);
            }
        } else {
            // Clearing `i` lets the next running spell force its own turn.
            i = 0;
            speed = walkSpeed;
            idleDuration = Duration;
            moveDuration = d2;
            if (useMecanim) {
                clips_.setRun(false);
                clips_.setWalk(true);
            } else {
                clips_.crossFade(walkAnimation);
            }
        }
    }
    wait = 0.0f;
    state = 1;
}

void PatrollingAiC::stand() {
    if (useMecanim) {
        clips_.setRun(false);
        clips_.setWalk(false);
    } else {
        clips_.crossFade(idleAnimation);
    }
    wait = 0.0f;
    state = 0;
}

// Anything but the ground and rocks sends it off on another heading.
void PatrollingAiC::onControllerHit(const ControllerHit& hit) {
    const GameObject* other = hit.gameObject;
    if (!other) return;
    if (other->name() == "Terrain" || other->name().find("Rock") != std::string::npos) return;
    glm::vec3 euler = transform().eulerAngles();
    // This is an absolute heading from 0 to 179 degrees, not an offset from the current one; state
    // and `wait` stay, so the move under way carries on.
    euler.y = static_cast<float>(Random::range(0, 180));
    transform().setEulerAngles(euler);
}

}  // namespace apex::world
