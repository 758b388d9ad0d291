/*
 * Turns input, motor speed and damage into what the Sandbox's animals do and show. The predator's
 * update reads the keys and makes the bite and ice ray objects, while harm done to it ends in
 * hurt. The hare's update ranks being down first, being iced second and fleeing last; hurt, flinch
 * and the status call leave state behind for the next update to act on. Poses are looked up among
 * an animal's children at each use, and a missing one skips only the showing.
 */
#include "content/SandboxAnimals.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/kit/kit.h"
#include "platform/physics/physics.h"
#include "platform/render/AnimalPose.h"
#include "platform/scenefile/PrefabLibrary.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/ui.h"
#include "world/world.h"

namespace apex::content {
namespace {

// The animal's body (and its pose) is built as a child of the object that moves.
AnimalPose* poseOf(GameObject& animal) { return animal.getComponentInChildren<AnimalPose>(); }

// Feeds the animal's pose from how its motor moves.
void showGait(GameObject& animal, const CharacterMotor& motor) {
    AnimalPose* pose = poseOf(animal);
    if (!pose) return;
    const float speed = glm::length(motor.horizontalVelocity());
    pose->input.walk = speed > 0.2f && !motor.running;
    pose->input.run = speed > 0.2f && motor.running;
    // The floor of 0.1 keeps a motor with no walk speed from dividing by zero. With a walk speed
    // of 5.5, moving at 2.75 gives 0.5, and anything faster than 5.5 stays at 1.
    pose->input.vertical = std::min(1.0f, speed / std::max(0.1f, motor.walkSpeed));
}

}  // namespace

void SandboxPredator::describe(FieldList& f) {
    f.add("bitePrefab", bitePrefab);
    f.add("iceRayPrefab", iceRayPrefab);
    f.add("minimap", minimap);
    f.add("mapPanel", mapPanel);
    f.add("attack", attack);
    f.add("biteEvery", biteEvery);
    f.add("iceEvery", iceEvery);
    f.add("maxHealth", maxHealth);
    f.add("health", health);
}

void SandboxPredator::heal(const int hp, int) { health = std::min(maxHealth, health + std::max(0, hp)); }

void SandboxPredator::update() {
    CharacterMotor* motor = gameObject().getComponent<CharacterMotor>();
    if (motor) showGait(gameObject(), *motor);
    // A count above last frame's means a new jump, so a second one in mid-air would show as well.
    // The count is copied every frame, also when it falls, so that the next jump is a rise again.
    if (motor && motor->jumpsSinceGround() > jumps_)
        if (AnimalPose* pose = poseOf(gameObject())) pose->jump();
    if (motor) jumps_ = motor->jumpsSinceGround();
    // A click on the world (not on a button) takes the pointer for looking round; Escape
    // gives it back.
    if (Input::getMouseButtonDown(0) && !Input::pointerLocked())
        if (const UiSystem* ui = Engine::current().findSystem<UiSystem>(); !ui || !ui->hitTest(Input::mousePosition())) {
            Input::setPointerLocked(true);
            Input::setPointerVisible(false);
        }
    if (!Input::pointerLocked() && !Input::pointerVisible()) Input::setPointerVisible(true);
    // M slides the map panel away (or back) and switches its camera.
    if (Input::getKeyDown("M"))
        if (GameObject* map = minimap.get()) {
            map->setActive(!map->activeSelf());
            if (GameObject* panel = mapPanel.get())
                if (Animator* a = panel->getComponent<Animator>()) a->setBool("Open", map->activeSelf());
        }
    iceCooldown_ -= Time::deltaTime();
    if (Input::getButtonDown("Fire2") && iceCooldown_ <= 0.0f) {
        // The wait starts before the cast, so a cast that finds no prefab costs the full wait too.
        iceCooldown_ = iceEvery;
        castIce();
    }
    cooldown_ -= Time::deltaTime();
    // Holding the key keeps biting, unlike the ice, which needs a fresh press. The timer restarts
    // from the full wait: with frames of 0.1 s and a wait of 0.45 s, bites come 0.5 s apart.
    if (!Input::getKey("A") || cooldown_ > 0.0f) return;
    cooldown_ = biteEvery;
    bite();
}

// Gives back the size of the blow, not the health lost: with 10 health left, a hit of 15 leaves 0
// and returns 15.
std::string SandboxPredator::hurt(const int amount) {
    const int damage = std::max(0, amount);
    if (health <= 0) return std::to_string(damage);
    health = std::max(0, health - damage);
    logDebug("Player is hurt for " + std::to_string(damage) + ", health " + std::to_string(health));
    if (health == 0) logDebug("Player is down");
    return std::to_string(damage);
}

void SandboxPredator::bite() {
    if (AnimalPose* pose = poseOf(gameObject())) pose->attack(bites_++ % 2);
    const GameObject* prefab = bitePrefab.get();
    if (!prefab) return;
    const glm::vec3 mouth = transform().position() + transform().forward() * 1.2f + glm::vec3(0.0f, 0.6f, 0.0f);
    GameObject* hit = instantiate(*prefab, mouth, transform().rotation());
    if (!hit) return;
    hit->setActive(true);
    if (AttackStatus* a = hit->getComponent<AttackStatus>()) a->setting(attack, 0, "Player", &gameObject());
    logDebug("Player bites at " + std::to_string(Time::time()).substr(0, 5) + " s");
}

// A beam low over the ground ahead, following its rise and fall, so a small hare in
// front is not missed on a slope; it freezes what it passes through and sprays ice.
void SandboxPredator::castIce() {
    const glm::vec3 from = transform().position() + glm::vec3(0.0f, 0.35f, 0.0f) + transform().forward() * 0.8f;
    glm::vec3 to = from + transform().forward() * 10.0f;
    // The terrain sets only the far end. On level ground the beam sinks from 0.35 to 0.3 above it;
    // where the ground ahead is 2 higher, it ends 2.3 above the animal's feet. With no terrain it
    // keeps to the animal's forward.
    if (const Terrain* t = Terrain::active()) to.y = t->sampleHeight(to) + 0.3f;
    const glm::quat along = glm::quatLookAt(glm::normalize(to - from), glm::vec3(0, 1, 0));
    const PrefabRef prefab = PrefabLibrary::game().get(iceRayPrefab);
    if (!prefab) {
        logDebug("Player cannot cast the ice ray: " + PrefabLibrary::game().lastError());
        return;
    }
    GameObject* ray = Engine::current().instantiate(prefab, from, along);
    if (!ray) return;
    if (auto* spray = ray->getComponent<ParticleEmitter>()) spray->direction = along * glm::vec3(0, 0, -1);
    logDebug("Player casts the ice ray");
}

void SandboxHare::describe(FieldList& f) {
    f.add("threat", threat);
    f.add("healthFill", healthFill);
    f.add("maxHealth", maxHealth);
    f.add("health", health);
    f.add("defence", defence);
    f.add("fleeDistance", fleeDistance);
    f.add("boltSeconds", boltSeconds);
    f.add("restSeconds", restSeconds);
}

void SandboxHare::update() {
    CharacterMotor* motor = gameObject().getComponent<CharacterMotor>();
    if (!motor) return;
    const float dt = Time::deltaTime();
    if (health <= 0) {
        motor->canControl = false;
        if ((deadFor_ += dt) > 4.0f) comeBack();
        return;
    }
    if (iced_ > 0.0f) {
        iced_ -= dt;
        // Control comes back in the very frame the ice runs out. The return below holds phase_
        // still meanwhile, so a bolt cut short by ice goes on with the time it had left.
        motor->canControl = iced_ <= 0.0f;
        if (AnimalPose* pose = poseOf(gameObject())) pose->input = PoseInput{};
        return;
    }
    showGait(gameObject(), *motor);
    phase_ -= dt;
    const GameObject* predator = threat.get();
    if (!predator) return;
    glm::vec3 away = transform().position() - predator->transform().position();
    away.y = 0.0f;
    const float distance = glm::length(away);
    if (bolting_) {
        // Dividing by the distance gives a unit direction. When both stand on the same spot there
        // is none, and the motor is given nothing new.
        if (distance > 1e-3f) motor->inputMoveDirection = away / distance;
        if (phase_ <= 0.0f) {
            bolting_ = false;
            phase_ = restSeconds;
        }
    } else if (phase_ <= 0.0f && distance < fleeDistance) {
        bolting_ = true;
        phase_ = boltSeconds;
        logDebug("Hare flees");
    }
}

void SandboxHare::applyAbnormalStatus(const int statusId, const float duration) {
    if (statusId != 4 || health <= 0 || iced_ > 0.0f) return;
    // Part ticks are dropped: a duration of 3.7 freezes for 3 ticks, which is 2.4 seconds. Ice on
    // an already frozen hare is turned away above, so it does not lengthen the freeze.
    iced_ = 0.8f * std::floor(duration);
    PopupText::spawn(nullptr, transform().position() + glm::vec3(0.0f, 1.0f, 0.0f), "Iced", {0.6f, 0.85f, 1.0f, 1.0f});
    logDebug("Hare is iced");
}

// The direction must have unit length, as glm's look rotation does not normalise it. The bolt
// starts even in the middle of a rest.
void SandboxHare::flinch(const glm::vec3& direction) {
    if (AnimalPose* pose = poseOf(gameObject())) pose->hurt();
    transform().setRotation(glm::quatLookAt(direction, glm::vec3(0, 1, 0)));
    bolting_ = true;
    phase_ = boltSeconds;
}

std::string SandboxHare::hurt(const int raw) {
    if (health <= 0) return std::to_string(raw);
    // Defence that takes off the whole blow still lets 1 through: a physical 2 against defence 2
    // arrives as 0 and costs 1.
    const int damage = std::max(1, raw);
    setHealth(std::max(0, health - damage));
    if (health == 0) {
        if (AnimalPose* pose = poseOf(gameObject())) pose->input.dead = true;
        deadFor_ = 0.0f;
        logDebug("Hare is down");
    }
    return std::to_string(damage);
}

void SandboxHare::setHealth(const int value) {
    health = value;
    if (Image* fill = healthFill.get()) fill->setFillAmount(static_cast<float>(health) / static_cast<float>(maxHealth));
}

// The same object serves as the new hare. With phase_ at 0 it can bolt at once if the threat is
// near.
void SandboxHare::comeBack() {
    setHealth(maxHealth);
    if (CharacterMotor* motor = gameObject().getComponent<CharacterMotor>()) motor->canControl = true;
    if (AnimalPose* pose = poseOf(gameObject())) pose->input.dead = false;
    transform().setPosition(home_ + glm::vec3(0.0f, 0.3f, 0.0f));
    bolting_ = false;
    phase_ = 0.0f;
    logDebug("A new hare comes out of the grass");
}

void SandboxWanderGait::update() {
    AnimalPose* pose = poseOf(gameObject());
    const world::MyPatrollingAIScript* roam = gameObject().getComponent<world::MyPatrollingAIScript>();
    if (!pose || !roam) return;
    pose->input.walk = roam->state > 0;
    pose->input.vertical = roam->state > 0 ? 0.6f : 0.0f;
}

}  // namespace apex::content
